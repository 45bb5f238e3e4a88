// Where the Y'CbCr output classes differ, apart from their pixels. Of all this, the engine's calls meet only
// `limitsCallersLines` and `singleLineInPlace`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/dormant/band_walk.h"
#include "formatters/common/dormant/chroma_expansion.h"
#include "formatters/common/ten_bit_line_output.h"

namespace da100 {

// FormatLine of the _10BitIn classes.
struct TenBitLineRules {
  bool limitsCallersLines = false;  // to the video codes, in place
  FieldOrderCheck fieldOrderCheck = FieldOrderCheck::kAlways;
  OtherChroma otherChroma = OtherChroma::kIgnored;
};

// FormatLine of the other classes.
struct ByteLineRules {
  bool ignored = false;  // it answers kStageOk to anything, and writes nothing
  bool converts = true;
  bool refusesOddWidth = true;

  // Plain classes.
  bool rowsFollowOn = false;  // a row starts where the pixels of the last one end

  // SIMD classes.
  bool singleLineInPlace = false;  // it lies at the pointers whatever its number; more lines need a record
  size_t runPixels = 32;           // whole runs go through the SIMD kernel and its limits, the rest does not
  uint8_t minByteAfterRuns = 0;
  OtherChroma otherChroma = OtherChroma::kIgnored;
};

// FormatPlanes.
struct PlaneRules {
  enum Width { kFromRowBytes, kFromWidth, kFromWidthInTightRows };
  enum Limit { kNoLimit, kLimitBeforeConversion, kLimitAfterConversion };  // to the video bytes

  // Of an output row: as many pixels as the row bytes hold, or the picture's width.
  Width width = kFromWidth;
  Limit limit = kNoLimit;
  bool converts = true;
  bool keepsHalfStep = false;  // of a chroma mean that is not converted
  bool fullResolutionOnly = false;
};

struct OutputRules {
  ChromaExpansion expansion = ChromaExpansion::kCosited;
  bool decimates = false;  // 10-bit lines and planes are thinned out to half and quarter resolution
  TenBitLineRules tenBitLines = {};
  ByteLineRules byteLines = {};
  PlaneRules planes = {};
};

}  // namespace da100
