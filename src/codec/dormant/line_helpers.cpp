/*
 * Moves or blackens runs of lines, each given as a start pointer and a stride. FillBlackLines
 * turns a format into a four-component pattern through RgbBlack or YCbCrBlack and has PaintLine
 * repeat it across each line, while CopyLines works on bytes and knows no format. Neither keeps
 * state, and both decide whether to refuse before they write a byte.
 */
#include "codec/dormant/line_helpers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace da100 {
namespace {

// The four components of the shortest run of pixels that repeats.
struct BlackPattern {
  // One group takes 4 * componentBytes bytes and covers `pixels` pixels: 4 bytes for one pixel of
  // 8-bit RGB, 16 bytes for six pixels of CT_V210.
  std::array<uint32_t, 4> components;
  size_t componentBytes;
  uint32_t pixels;
};

std::optional<BlackPattern> RgbBlack(DF_ComponentType_t type, DF_ColorComponentOrder_t order) {
  const auto pixel = [order](uint32_t alpha, uint32_t black, size_t bytes) {
    BlackPattern pattern{{black, black, black, black}, bytes, 1};
    // Alpha goes first for CCO_ARGB and last otherwise; FillBlackLines lets only CCO_ARGB and
    // CCO_BGRA get this far.
    pattern.components[order == CCO_ARGB ? 0 : 3] = alpha;
    return pattern;
  };
  switch (type) {
    case CT_UCHAR:
    case CT_10Bit_2_8: return pixel(255, 16, 1);
    case CT_UCHAR_10BitIn: return pixel(0, 16, 2);
    case CT_USHORT_10_6:
    case CT_SHORT: return pixel(65535, 4096, 2);
    case CT_USHORT_2_14: return pixel(16384, 1024, 2);
    default: return std::nullopt;
  }
}

std::optional<BlackPattern> YCbCrBlack(DF_ComponentType_t type, DF_ColorComponentOrder_t order) {
  const auto pair = [order](uint32_t y, uint32_t c, size_t bytes) {
    return BlackPattern{order == CCO_CbYCrY ? std::array{c, y, c, y} : std::array{y, c, y, c}, bytes, 2};
  };
  // Three 10-bit components share a 32-bit word, lowest bits first, so four words hold twelve
  // components, which is six pixels.
  constexpr uint32_t kCYC = 512 | 64 << 10 | 512 << 20;
  constexpr uint32_t kYCY = 64 | 512 << 10 | 64 << 20;
  switch (type) {
    case CT_UCHAR:
    case CT_10Bit_2_8: return pair(16, 128, 1);
    case CT_UCHAR_10BitIn: return pair(16, 128, 2);
    case CT_USHORT_10_6: return pair(4096, 32768, 2);
    case CT_USHORT_2_14: return pair(0, 0, 2);
    case CT_V210:
      if (order == CCO_CbYCrY) return BlackPattern{{kCYC, kYCY, kCYC, kYCY}, 4, 6};
      // Only the Cb-first order has words for CT_V210; with CCO_YCbYCr it ends as
      // CMR_UnknownComponentType.
      [[fallthrough]];
    default: return std::nullopt;
  }
}

void PaintLine(const BlackPattern& pattern, uint8_t* line, uint32_t width) {
  // The division drops a partial group: a CT_V210 line of 1280 pixels gets 213 groups, and its
  // last 2 pixels keep their old bytes.
  for (uint32_t group = 0; group < width / pattern.pixels; ++group) {
    for (const uint32_t component : pattern.components) {
      std::memcpy(line, &component, pattern.componentBytes);  // little-endian
      line += pattern.componentBytes;
    }
  }
}

}  // namespace

CodecResult CopyLines(const uint8_t* source, size_t sourceStride, uint8_t* destination,
                      size_t destinationStride, int32_t lineCount, LineCopyMode mode) {
  const bool swapPairs = mode == LineCopyMode::kSwapPairs;
  if (!swapPairs && mode != LineCopyMode::kStraight) return CMR_Success;
  if (destinationStride > sourceStride) return CMR_InvalidParameter;
  // `line ^ 1` exchanges 0 with 1, 2 with 3 and so on, so with an odd count the last line would be
  // read from one past the end.
  if (swapPairs && lineCount % 2 != 0) return CMR_InvalidParameter;
  for (int32_t line = 0; line < lineCount; ++line) {
    std::copy_n(source + (swapPairs ? line ^ 1 : line) * sourceStride, destinationStride,
                destination + line * destinationStride);
  }
  return CMR_Success;
}

CodecResult FillBlackLines(const UncompressedFormatDesc& format, uint8_t* destination, uint32_t width,
                           int32_t lineCount, size_t stride) {
  // Precedes the format checks, so an empty run succeeds whatever the format is.
  if (lineCount < 1) return CMR_Success;

  const DF_ColorComponentOrder_t order = format.colorComponentOrder;
  std::optional<BlackPattern> pattern;
  if (format.colorSpace == CS_RGB) {
    if (order != CCO_ARGB && order != CCO_BGRA) return CMR_UnknownComponentOrder;
    pattern = RgbBlack(format.componentType, order);
  } else if (format.colorSpace == CS_YCbCr601 || format.colorSpace == CS_YCbCr709) {
    if (order != CCO_CbYCrY && order != CCO_YCbYCr) return CMR_UnknownComponentOrder;
    pattern = YCbCrBlack(format.componentType, order);
  } else {
    return CMR_UnknownColorSpace;
  }
  if (!pattern) return CMR_UnknownComponentType;

  for (int32_t line = 0; line < lineCount; ++line) PaintLine(*pattern, destination + line * stride, width);
  return CMR_Success;
}

}  // namespace da100
