// Where the full-resolution inverse transforms put their 16-bit samples: in the planes, or block by block.
#pragma once

#include <algorithm>
#include <cstdint>

#include "dct/inverse/plane_placement.h"
#include "dct/lanes.h"

namespace da100 {

// `layout` is read for planar output only.
inline BlockPlace PlaceFullBlock(const DCTInitParams& params, const IDCTLayoutInfo* layout, int block,
                                 uint8_t blockType) {
  if (!params.directPlanes) return {static_cast<size_t>(block) * kBlockSize, kBlockSide, 0};
  const MacroblockPlacement placement(PlaneGeometry::Full(params), layout->byteOffset / sizeof(int16_t),
                                      *layout);
  return placement.Place(block % kBlocksPerMacroblock, blockType);
}

template <class Sample, class Encode>
void StoreFullBlock(const Block<Sample>& samples, void* dst, const BlockPlace& place, Encode encode) {
  for (int y = 0; y < kBlockSide; ++y) {
    std::ranges::transform(RowOf(samples, y), static_cast<int16_t*>(dst) + place.Row(y, kBlockSide), encode);
  }
}

// The same for whole lines in vectors.
struct SampleTarget {
  SampleTarget() = default;
  SampleTarget(const DCTInitParams& params, void* dst, const BlockPlace& place)
      : samples(static_cast<int16_t*>(dst)),
        place(place),
        shift(params.directPlanes ? 0 : kBlockOutputShift) {}

  DA100_INLINE void StoreLine(int y, Lanes16 line) const {
    Store(samples + place.Row(y, kBlockSide), (line << shift).v);
  }

  int16_t* samples;
  BlockPlace place;
  int shift;
};

// The SIMD classes' block types repeat after `blocksPerRow` blocks.
inline int BlockTypePeriod(const DCTInitParams& params) {
  return params.blocksPerRow > 0 ? params.blocksPerRow : kBlocksPerMacroblock;
}

}  // namespace da100
