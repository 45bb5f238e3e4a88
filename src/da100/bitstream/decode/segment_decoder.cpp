#include "da100/bitstream/decode/segment_decoder.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <span>

#include "da100/bitstream/codes/vlc_lookup.h"
#include "platform/sse2.h"

namespace da100 {
namespace {

// A block as far as it has been read, and what is left of its area.
struct BlockDecodeState {
  int16_t* coeffs;
  int scale;
  int next = 1;  // the scan index that the next run starts from
  bool complete = false;
  CodeWord leftover = {};  // the start of a code that the end of an area cut

  const uint8_t* area;
  int areaBits;
  int freeStart = BlockHeader::kBits;

  bool Full() const { return freeStart == areaBits; }
};

// Moves bits from the free space of `source` behind `held` until any code would fit, or there are no more.
void Refill(CodeWord& held, BlockDecodeState& source) {
  while (held.length < kMaxCodeBits && !source.Full()) {
    const int count = 8 - source.freeStart % 8;
    held = held.Then({source.area[source.freeStart / 8] & ((1u << count) - 1), count});
    source.freeStart += count;
  }
}

// Continues `block` from the free space of `source`, until the one is complete or the other full.
void DecodeOverflow(BlockDecodeState& source, BlockDecodeState& block) {
  CodeWord& held = block.leftover;
  while (!block.complete) {
    Refill(held, source);
    const uint32_t window = uint64_t{held.bits} << kMaxCodeBits >> held.length;  // made up with zeros
    const VLCWideEntry code = kVLCTables.Find(window);
    if (code.length > held.length) return;
    held.length -= code.length;
    held.bits &= (1u << held.length) - 1;

    block.next += code.run;
    if (block.next < kBlockSize) {
      block.coeffs[block.next++] = static_cast<int16_t>(code.amplitude * block.scale);
    } else {
      block.complete = block.next > kBlockSize;  // a code that lands just past the block is passed over
    }
  }
  source.freeStart -= held.length;  // what was read ahead is free space again
}

BlockDecodeState DecodeBlockPass1(const uint8_t* area, int areaBits, int step, int16_t* coeffs) {
  const BlockHeader header = BlockHeader::Read(area);
  coeffs[0] = header.dc;
  BlockDecodeState block = {
      .coeffs = coeffs, .scale = step << header.blockClass, .area = area, .areaBits = areaBits};
  DecodeOverflow(block, block);
  return block;
}

// Continues the incomplete ones among `blocks`, in order, from the free space of them all.
void DecodeSpills(std::span<BlockDecodeState> blocks) {
  auto source = blocks.begin();
  for (BlockDecodeState& block : blocks) {
    while (!block.complete) {
      source = std::find_if_not(source, blocks.end(), std::mem_fn(&BlockDecodeState::Full));
      if (source == blocks.end()) return;
      DecodeOverflow(*source, block);
    }
  }
}

}  // namespace

void ClearCoefficients(void* area, size_t bytes) { std::memset(area, 0, bytes - bytes % sizeof(__m128i)); }

void DA100VideoSegmentDecode::DecodeSegment(const uint8_t* segment, int16_t* coeffs, SegmentModes& mbInfo) {
  mbInfo = {};
  std::array<BlockDecodeState, kBlocksPerSegment> blocks;
  for (int m = 0; m < kMacroblocksPerSegment; ++m) {
    const int step = QuantStep(segment, m);
    for (int b = 0; b < kBlocksPerMacroblock; ++b) {
      const int i = m * kBlocksPerMacroblock + b;
      const uint8_t* area = segment + AreaOffset(i);
      mbInfo[m] |= BlockHeader::Read(area).mode << b;
      blocks[i] = DecodeBlockPass1(area, AreaBits(i), step, coeffs + i * kBlockSize);
    }
    DecodeSpills(std::span(blocks).subspan(m * kBlocksPerMacroblock, kBlocksPerMacroblock));
  }
  DecodeSpills(blocks);
}

}  // namespace da100
