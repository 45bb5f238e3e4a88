// An R'G'B' output formatter from the factory, with a guarded host buffer to write to.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "formatters/formatter_factory.h"
#include "support/guarded_buffer.h"

namespace da100 {

using Rgb = std::array<int, 3>;

// Initialisers list Cb before Cr, whereas the macroblocks store Cr first.
struct YCbCr {
  int y, cb, cr;
};

// The plain or the SIMD classes of one family.
struct Twin {
  bool operator==(const Twin&) const = default;
  friend std::ostream& operator<<(std::ostream& out, Twin twin) {
    return out << (twin.plain ? "plain" : "SIMD") << ", component type " << twin.type;
  }

  size_t ComponentBytes() const { return type == CT_UCHAR ? 1 : 2; }
  // These are the full-scale values of each format; in 2.14 the value 1.0 is 16384.
  int Opaque() const { return type == CT_UCHAR ? 255 : type == CT_USHORT_2_14 ? 16384 : 65535; }
  // Holds for YCbCr input only. From R'G'B' macroblocks the plain classes write opaque alpha as
  // well.
  int Alpha() const { return plain ? 0 : Opaque(); }

  DF_ComponentType_t type;
  bool plain;
};

inline constexpr Twin kPlain8{CT_UCHAR, true}, kSimd8{CT_UCHAR, false};
inline constexpr Twin kPlain16{CT_SHORT, true}, kSimd16{CT_SHORT, false};
inline constexpr Twin kPlain10{CT_USHORT_10_6, true}, kSimd10{CT_USHORT_10_6, false};
inline constexpr Twin kPlain214{CT_USHORT_2_14, true}, kSimd214{CT_USHORT_2_14, false};
inline constexpr Twin kTwins[] = {kPlain8, kSimd8, kPlain16, kSimd16, kPlain10, kSimd10, kPlain214, kSimd214};

// The role selects the formatter that the factory returns, and kRgbCoded also changes the block
// layout, so it is fixed when the host is built.
enum class Role { kBlocks, kTenBitLines, kRgbCoded };

// A macroblock of one colour, in the engine's layout.
inline std::vector<uint16_t> UniformMacroblock(YCbCr color) {
  // Each resize appends only the new part: luma fills samples 0 to 255, Cr 256 to 383 and Cb 384
  // to 511.
  std::vector<uint16_t> blocks(256, 16 * color.y);
  blocks.resize(384, 16 * color.cr);
  blocks.resize(512, 16 * color.cb);
  return blocks;
}

// Lines of `width` pixels that follow each other.
template <class Sample>
struct Lines {
  // Chroma is halved over the whole run and rounded up, not line by line: three lines of 5 pixels
  // get 8 samples. The size of cr is read from cb, so cb must stay declared before it.
  Lines(size_t width, size_t lines, YCbCr color)
      : y(width * lines, color.y), cb((width * lines + 1) / 2, color.cb), cr(cb.size(), color.cr) {}

  std::vector<Sample> y, cb, cr;
};

// Tests may change `info` between calls, since each format call passes it to Init again. The
// buffer and row size stay as built, so a reduced or padded picture must be described in `info` to
// fit them. The buffer takes its size from `rowBytes`, which therefore has to be declared first.
class RgbHost {
 public:
  RgbHost(Twin twin, Role role, uint16_t width, uint16_t rows, size_t components = 4)
      : info{.width = width,
             .lines = rows,
             .resolution = RES_Full,
             .componentOrder = CCO_ARGB,
             .fieldOrder = BFO_Interleaved,
             .chromaStructure = kChroma422,
             .blockLayout = role == Role::kRgbCoded ? MBL_RGB12 : MBL_YYYYCrCrCbCb,
             .bitDepth = 10},
        rowBytes(width * components * twin.ComponentBytes()),
        buffer(rowBytes * rows),
        formatter(CreateOutputFormatter({.usePlain = twin.plain, .rgbDirect = role == Role::kRgbCoded},
                                        twin.type, RES_Full, role == Role::kTenBitLines, CS_RGB)),
        twin_(twin) {}

  // These initialise the formatter from `info` first.
  StageStatus FormatBlocks(std::vector<uint16_t> blocks, uint32_t count = 1,
                           MacroblockOutputInfo macroblock = {}) {
    // The vector is a copy because the formatter gets a writable pointer and may expand chroma in
    // place. The caller's blocks can thus be formatted again.
    formatter->Init(info);
    return formatter->FormatBlocks(blocks.data(), buffer.data(), count, &macroblock);
  }

  // The formatter is handed chroma from sample `chromaStart` on.
  template <class Sample>
  StageStatus FormatLines(Lines<Sample> lines, uint32_t count = 1, uint32_t firstLine = 0,
                          size_t chromaStart = 0) {
    formatter->Init(info);
    return formatter->FormatLine(lines.y.data(), &lines.cb[chromaStart], &lines.cr[chromaStart],
                                 buffer.data(), firstLine, count, &placement);
  }

  StageStatus FormatPlanes(const Lines<uint8_t>& lines, uint32_t count = 1, size_t chromaStart = 0) {
    std::vector<uint8_t> chroma;
    // Planes take Cb and Cr interleaved, so chroma sample k starts at byte 2 * k.
    for (size_t k = 0; k < lines.cb.size(); ++k) chroma.insert(chroma.end(), {lines.cb[k], lines.cr[k]});
    formatter->Init(info);
    return formatter->FormatPlanes(lines.y.data(), &chroma[2 * chromaStart], buffer.data(), count,
                                   &placement);
  }

  int Component(size_t index, size_t row = 0) const {
    const uint8_t* at = buffer.data() + row * rowBytes + index * twin_.ComponentBytes();
    if (twin_.type == CT_UCHAR) return *at;
    const int word = at[0] | at[1] << 8;
    // The 2.14 format is signed, as values below black are negative: the word 0xFFED reads as -19.
    return twin_.type == CT_USHORT_2_14 ? static_cast<int16_t>(word) : word;
  }

  Rgb Pixel(size_t x, size_t row = 0) const {
    const auto at = [&](size_t position) { return Component(4 * x + position, row); };
    // An order other than BGRA is read as ARGB with four components. Three-component pictures must
    // be read through Component.
    return info.componentOrder == CCO_BGRA ? Rgb{at(2), at(1), at(0)} : Rgb{at(1), at(2), at(3)};
  }
  int Alpha(size_t x, size_t row = 0) const {
    return Component(4 * x + (info.componentOrder == CCO_BGRA ? 3 : 0), row);
  }

  bool Untouched(size_t row, size_t fromPixel = 0) const {
    // Looks from `fromPixel` to the end of the row, assuming four components. A start at the row's
    // width gives an empty range.
    return GuardedBuffer::IsFill(
        buffer.bytes().subspan(row * rowBytes, rowBytes).subspan(fromPixel * 4 * twin_.ComponentBytes()));
  }

  FormatterInfo_t info;
  OutputLineInfo placement;
  const size_t rowBytes;
  GuardedBuffer buffer;
  std::unique_ptr<CDCTOutputFormatter> formatter;

 private:
  Twin twin_;
};

}  // namespace da100
