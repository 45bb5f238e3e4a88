// Which rows of a host's buffer are which coded lines, for the line-layout transmogrifier. The component does
// not use it.
#pragma once

#include <da100/results.h>

#include <vector>

#include "codec/formats/raster_geometry.h"
#include "da100/comp_info.h"

namespace da100 {

// Of a coded picture or a line offset. It keeps all line and byte arithmetic far from overflow.
inline constexpr int32_t kMaxLayoutDimension = 16384;

// A buffer is one or two regions of the same shape: the frame, one field, or each field.
struct LineLayout {
  // The rows of a host region that have a coded line.
  struct Overlap {
    int32_t hostRow;
    int32_t codedLine;
    int32_t count;
  };

  size_t Regions() const { return offsets.size(); }
  int32_t HostRows() const { return canonicalLines + pictureLines; }
  bool CodedLinesLieInPicture() const;
  // The canonical lines count only if they are wanted and all of them are coded.
  Overlap OverlapOf(size_t region, bool wantsCanonicalLines) const;

  int32_t canonicalLines = 0;  // a host region holds these, then the picture lines
  int32_t pictureLines = 0;
  int32_t codedLines = 0;        // of a region
  std::vector<int32_t> offsets;  // for each region, the picture line of coded line 0; negative above it
};

// `canonicalLines` is per field of the raster. A refusal leaves `layout` as it was.
CodecResult ChooseLineLayout(const CompInfo_t& codec, const RasterInfo_t& raster, int32_t canonicalLines,
                             LineLayout& layout);

}  // namespace da100
