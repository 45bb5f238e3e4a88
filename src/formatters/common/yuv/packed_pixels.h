// The layouts with one plane and one whole element for each sample: 8-bit, 10-in-16, 2.14 and float.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formatters/common/host_surface.h"
#include "formatters/common/input/line_walk.h"
#include "formatters/common/yuv/pixel_group.h"
#include "pipeline/output_formatter.h"

namespace da100 {

// Points at a pixel pair. `Byte` is const in a buffer that is read. The walks ask the same members of the
// pointers of the other layouts.
template <class Element, class Byte = uint8_t>
struct PackedPixels {
  static constexpr size_t kPixelBytes = 2 * sizeof(Element);
  static constexpr bool kHasComponentOrder = true;
  static constexpr bool kHasReducedRows = true;  // takes macroblocks at half and quarter resolution

  static constexpr size_t TightRowBytes(size_t width) { return width * kPixelBytes; }
  static constexpr size_t BytesInAllPlanes(size_t rowBytes) { return rowBytes; }

  // Where the arguments of FormatBlocks, FormatLine and FormatLines point.
  static PackedPixels OfMacroblocks(const FormatterInfo_t& info, Byte* dst, const MacroblockOutputInfo&,
                                    uint32_t /*count*/) {
    return {dst, IsChromaFirst(info)};
  }
  static PackedPixels OfLines(const FormatterInfo_t& info, Byte* dst, const OutputLineInfo*) {
    return {dst, IsChromaFirst(info)};
  }
  static HostSurface<PackedPixels> OfFrame(const FormatterInfo_t& info, Byte* src, const InputLineOptions&) {
    return {info, {src, IsChromaFirst(info)}, InputRowBytes(info, TightRowBytes(info.width))};
  }

  explicit operator bool() const { return bytes; }
  PackedPixels operator+(size_t pixels) const { return {bytes + pixels * kPixelBytes, chromaFirst}; }
  PackedPixels Below(size_t rowOffset, size_t fieldOffset) const {
    return {bytes + rowOffset + fieldOffset, chromaFirst};
  }

  PixelPair<Element> ReadPair() const {
    typename PixelPair<Element>::HostOrder elements;
    std::memcpy(&elements, bytes, sizeof elements);
    return PixelPair<Element>::FromHost(elements, chromaFirst);
  }

  // Writes `pairAt(x)` for every even x below `pixels`.
  template <class PairSource>
  void WritePairs(size_t pixels, PairSource pairAt) const {
    for (size_t x = 0; x + 2 <= pixels; x += 2) {
      const typename PixelPair<Element>::HostOrder elements = pairAt(x).ToHost(chromaFirst);
      std::memcpy(bytes + x * kPixelBytes, &elements, sizeof elements);
    }
  }

  // What follows the pixels of a row is the host's.
  void ClearRowEnd(size_t /*pixels*/, size_t /*rowBytes*/) const {}

  // Stands in for the host row when a kernel is to work on less than its whole group.
  struct Scratch {
    template <class AsByte>
    PackedPixels<Element, AsByte> Pixels(bool isChromaFirst) {
      return {bytes, isChromaFirst};
    }

    uint8_t bytes[kGroupPixels * kPixelBytes] = {};
  };

  void CopyTo(PackedPixels<Element> to, size_t pixels) const {
    std::memcpy(to.bytes, bytes, pixels * kPixelBytes);
  }

  Byte* bytes;
  bool chromaFirst;
};

}  // namespace da100
