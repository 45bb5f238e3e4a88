// Copying lines of a host format and painting them black, for the line-layout transmogrifier. The component
// does not use them.
#pragma once

#include <da100/results.h>

#include <cstddef>

#include "da100/uncompressed_format_desc.h"

namespace da100 {

enum class LineCopyMode : uint32_t { kStraight = 0, kSwapPairs = 1 };

// Each line is as long as the destination's stride. A source with a shorter one is CMR_InvalidParameter.
CodecResult CopyLines(const uint8_t* source, size_t sourceStride, uint8_t* destination,
                      size_t destinationStride, int32_t lineCount,
                      LineCopyMode mode = LineCopyMode::kStraight);

// Paints whole groups of pixels only. For CT_10Bit_2_8 these are lines of the byte plane.
CodecResult FillBlackLines(const UncompressedFormatDesc& format, uint8_t* destination, uint32_t width,
                           int32_t lineCount, size_t stride);

}  // namespace da100
