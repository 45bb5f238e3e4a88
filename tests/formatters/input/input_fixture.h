// An input formatter from the factory, with a host picture to read. The picture is exactly as large as its
// rows, so that AddressSanitizer sees a read past them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "formatters/formatter_factory.h"
#include "support/guarded_buffer.h"

namespace da100 {

using Triple = std::array<int, 3>;  // R', G', B' or Y', Cb, Cr
using Samples = std::vector<int16_t>;

inline constexpr bool kPlain = false, kSimd = true;
// The fill byte stands in both halves of a sample, so a sample that was never written reads back
// as this value.
inline constexpr int16_t kUnwritten = int16_t(GuardedBuffer::kFill * 0x101);

struct InputClass {
  bool operator==(const InputClass&) const = default;
  friend std::ostream& operator<<(std::ostream& out, InputClass c) {
    return out << (c.simd ? "SIMD " : "plain ") << (c.IsRgb() ? "R'G'B'" : "Y'CbCr") << " type " << c.type;
  }
  bool IsRgb() const { return space == CS_RGB; }

  DF_ColorSpace_t space;
  DF_ComponentType_t type;
  bool simd;
};

constexpr InputClass Rgb(DF_ComponentType_t type, bool simd) { return {CS_RGB, type, simd}; }
constexpr InputClass Yuv(DF_ComponentType_t type, bool simd) { return {CS_YCbCr709, type, simd}; }

// Each type comes as a plain and SIMD pair, so a test that loops over the list holds both to the
// same expectation unless it names a difference.
inline std::vector<InputClass> RgbClasses() {
  std::vector<InputClass> classes;
  for (const auto type : {CT_UCHAR, CT_SHORT, CT_USHORT_10_6, CT_USHORT_2_14}) {
    classes.insert(classes.end(), {Rgb(type, kPlain), Rgb(type, kSimd)});
  }
  return classes;
}

inline std::vector<InputClass> AllClasses() {
  std::vector<InputClass> classes = RgbClasses();
  for (const auto type : {CT_UCHAR, CT_USHORT_10_6, CT_USHORT_2_14, CT_FLOAT, CT_10Bit_2_8, CT_V210}) {
    classes.insert(classes.end(), {Yuv(type, kPlain), Yuv(type, kSimd)});
  }
  return classes;
}

// Holds the Y plane, then Cb, then Cr, each chroma plane half as large as Y. For 16 x 2 pixels, Y
// takes samples 0 to 31, Cb 32 to 47 and Cr 48 to 63. Pixels 2n and 2n + 1 of a line share a
// chroma sample, which needs an even width.
struct Planes {
  int Y(int x, int line) const { return samples[line * width + x]; }
  int Cb(int x, int line) const { return samples[lines * width + (line * width + x) / 2]; }
  int Cr(int x, int line) const { return samples[lines * width * 3 / 2 + (line * width + x) / 2]; }
  Triple At(int x, int line) const { return {Y(x, line), Cb(x, line), Cr(x, line)}; }

  int width, lines;
  Samples samples;
};

class InputHost {
 public:
  InputHost(InputClass inputClass, uint16_t width, uint16_t lines, size_t rgbComponents = 4)
      : info{.width = width,
             .lines = lines,
             .componentOrder = inputClass.IsRgb() ? CCO_ARGB : CCO_CbYCrY,
             .fieldOrder = BFO_Interleaved,
             .chromaStructure = kChroma422,
             .blockLayout = MBL_YYYYCrCrCbCb,
             .bitDepth = 10,
             .clipLimits = {1019, 4, 1019, 4}},
        class_(inputClass),
        components_(inputClass.IsRgb() ? rgbComponents : 2) {
    // Sized in the body because RowBytes() reads `class_` and `components_`, which are initialized
    // after `info`. CT_10Bit_2_8 adds a quarter for the low bits: 32 x 16 pixels take 1024 bytes
    // of high bits and 256 of low bits. A test that changes `info` later must keep the reads
    // inside this size.
    bytes.resize(lines * RowBytes() * (class_.type == CT_10Bit_2_8 ? 5 : 4) / 4);
  }

  size_t ComponentBytes() const {
    return class_.type == CT_FLOAT ? 4 : class_.type == CT_UCHAR || class_.type == CT_10Bit_2_8 ? 1 : 2;
  }
  // CT_V210 rows are whole groups of 128 bytes for 48 pixels: a width of 86 takes two groups, 256
  // bytes.
  size_t RowBytes() const {
    return class_.type == CT_V210 ? (info.width + 47) / 48 * 128
                                  : info.width * components_ * ComponentBytes();
  }

  // 10-in-16 words get no fraction, which the operations of a class may treat differently.
  void FillWithNoise() {
    // The fixed seed gives the same noise on each call.
    std::mt19937 random(7);
    for (size_t at = 0; at < bytes.size(); at += ComponentBytes()) {
      uint32_t bits = random();
      const float value = bits % 1000 / 2000.0f;
      if (class_.type == CT_FLOAT) std::memcpy(&bits, &value, 4);
      if (class_.type == CT_USHORT_10_6) bits &= 0xFFC0;
      if (class_.type == CT_USHORT_2_14) bits %= class_.IsRgb() ? 16384 : 8192;
      std::memcpy(&bytes[at], &bits, ComponentBytes());
    }
  }

  // Puts `rgbAt(x, row)` in every pixel, in the order that `info` names.
  template <class RgbAt>
  void Paint(RgbAt rgbAt) {
    const bool blueFirst = info.componentOrder == CCO_BGRA || info.componentOrder == CCO_BGR;
    // In ARGB the colour starts one component in. Alpha is not painted and keeps the noise, so a
    // formatter that takes it for a colour gives a wrong result.
    const size_t first = info.componentOrder == CCO_ARGB;
    FillWithNoise();
    for (size_t pixel = 0; pixel < size_t{info.width} * info.lines; ++pixel) {
      const Triple rgb = rgbAt(int(pixel % info.width), int(pixel / info.width));
      for (size_t i = 0; i < 3; ++i) {
        // On a little-endian machine these are the low bytes of the int, so 0x8000 arrives as the
        // bits of a negative 16-bit number.
        std::memcpy(&bytes[(pixel * components_ + first + i) * ComponentBytes()], &rgb[blueFirst ? 2 - i : i],
                    ComponentBytes());
      }
    }
  }
  void Fill(Triple rgb) {
    Paint([&](int, int) { return rgb; });
  }

  std::unique_ptr<CDCTInputFormatter> Create() const {
    return CreateInputFormatter({.usePlain = !class_.simd, .rgbDirect = rgbCoded}, class_.type, class_.space);
  }
  std::unique_ptr<CDCTInputFormatter> Ready() const {
    auto formatter = Create();
    formatter->Init(info);
    return formatter;
  }

  // `samples` sizes the buffer exactly. Each line keeps its place in the whole picture, so with a
  // full-sized buffer the lines outside the range read as kUnwritten.
  template <class Sample = int16_t>
  Planes Lines(uint32_t firstLine, uint32_t endLine, size_t samples, StageStatus expected = kStageOk) const {
    GuardedBuffer planes(samples * sizeof(Sample));
    EXPECT_EQ(Ready()->FormatLines(bytes.data(), planes.data<int16_t>(), firstLine, endLine, &options),
              expected);
    return {info.width, info.lines, {planes.data<Sample>(), planes.data<Sample>() + samples}};
  }
  Planes Lines() const { return Lines(0, info.lines, 2 * info.width * info.lines); }

  Samples Blocks(uint32_t count, size_t samples, StageStatus expected = kStageOk) const {
    InputLineOptions blockOptions = options;
    const uint8_t* src = bytes.data();
    // The low bits come first in `bytes` and go in through the options, so the ordinary source is
    // null. For 32 x 16 pixels the high bits start at byte 256, or at 128 for BFO_Field2First,
    // where only half of the low bits come before them.
    if (class_.type == CT_10Bit_2_8) {
      blockOptions.lowBitsSource = std::exchange(src, nullptr);
      blockOptions.highBitsSource =
          bytes.data() + bytes.size() / (info.fieldOrder == BFO_Field2First ? 10 : 5);
    }
    GuardedBuffer blocks(2 * samples);
    EXPECT_EQ(Ready()->FormatBlocks(src, blocks.data<int16_t>(), count, &blockOptions), expected);
    return {blocks.data<int16_t>(), blocks.data<int16_t>() + samples};
  }

  FormatterInfo_t info;
  InputLineOptions options;
  bool rgbCoded = false;
  std::vector<uint8_t> bytes;

 private:
  InputClass class_;
  size_t components_;
};

}  // namespace da100
