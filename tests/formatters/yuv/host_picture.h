// A model of the six Y'CbCr host layouts that shares no code with the formatters, and the classes to test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formatters/formatter_factory.h"
#include "support/guarded_buffer.h"

namespace da100 {

// Y0, Cb, Y1, Cr.
using Pair = std::array<int, 4>;

inline constexpr bool kPlain = false, kSimd = true;

// The classes of one layout and one twin.
struct Family {
  std::unique_ptr<CDCTOutputFormatter> Output(const FormatterInfo_t& info) const {
    return Ready(CreateOutputFormatter(Context(false), type, RES_Full, false, CS_YCbCr709), info);
  }
  std::unique_ptr<CDCTOutputFormatter> TenBitLineOutput(const FormatterInfo_t& info) const {
    return Ready(CreateOutputFormatter(Context(false), type, RES_Full, true, CS_YCbCr709), info);
  }
  std::unique_ptr<CDCTOutputFormatter> RgbCodedOutput(const FormatterInfo_t& info) const {
    return Ready(CreateOutputFormatter(Context(true), type, RES_Full, false, CS_YCbCr709), info);
  }
  std::unique_ptr<CDCTInputFormatter> Input(const FormatterInfo_t& info) const {
    return Ready(CreateInputFormatter(Context(false), type, CS_YCbCr709), info);
  }

  FactoryContext Context(bool rgbDirect) const {
    FactoryContext context{};
    context.usePlain = !simd;
    context.rgbDirect = rgbDirect;
    return context;
  }
  std::string Name() const { return (simd ? "Simd" : "Plain") + std::to_string(type); }

  template <class Formatter>
  static std::unique_ptr<Formatter> Ready(std::unique_ptr<Formatter> formatter, const FormatterInfo_t& info) {
    EXPECT_EQ(formatter->Init(info), kStageOk);
    return formatter;
  }

  DF_ComponentType_t type;
  bool simd;
};

inline constexpr Family kFamilies[] = {
    {CT_UCHAR, kPlain},       {CT_UCHAR, kSimd},       {CT_USHORT_10_6, kPlain}, {CT_USHORT_10_6, kSimd},
    {CT_USHORT_2_14, kPlain}, {CT_USHORT_2_14, kSimd}, {CT_FLOAT, kPlain},       {CT_FLOAT, kSimd},
    {CT_10Bit_2_8, kPlain},   {CT_10Bit_2_8, kSimd},   {CT_V210, kPlain},        {CT_V210, kSimd},
};

using EveryFamily = testing::TestWithParam<Family>;
#define DA100_TEST_EVERY_FAMILY(suite)                               \
  using suite = EveryFamily;                                         \
  INSTANTIATE_TEST_SUITE_P(Yuv, suite, testing::ValuesIn(kFamilies), \
                           [](const auto& test) { return test.param.Name(); })

// A code that tells the place and the component of its sample, and that no class limits.
inline int Tag(int x, int y, int component) { return 8 + (x * 37 + y * 211 + component * 401) % 1003; }
inline Pair TaggedPair(int x, int y) { return {Tag(x, y, 0), Tag(x, y, 1), Tag(x + 1, y, 0), Tag(x, y, 2)}; }

// The host element of a word that holds a code in its top ten bits. Every element is exact as a double.
inline double ElementOf(DF_ComponentType_t type, bool luma, int word) {
  switch (type) {
    case CT_UCHAR: return std::min((word + 128) / 256, 255);
    case CT_USHORT_10_6: return word;
    case CT_USHORT_2_14:
      return std::floor(luma ? (word * 1197.0 - 4900743) / 4096 : (word * 37449.0 - 1227067392) / 131072);
    case CT_FLOAT:
      return luma ? float(word - 4096) * std::bit_cast<float>(0x3795A025)
                  : float(word - 32768) * std::bit_cast<float>(0x37924925);
    default: return word / 64;
  }
}

struct Shape {
  int width;
  int lines;  // of the frame, of which the buffer may hold one field
  uint32_t fieldOrder = BFO_Interleaved;
  DF_ColorComponentOrder_t order = CCO_CbYCrY;
  int padding = 0;  // of a row. Without any, the formatter is not told the row bytes.
  int gap = 0;
};

// A host buffer between guard bytes. Two that start alike and are written alike are equal, padding and all.
class HostPicture {
 public:
  using Elements = std::array<double, 4>;

  HostPicture(DF_ComponentType_t type, Shape shape)
      : type_(type),
        shape_(shape),
        rowBytes_((type == CT_V210 ? (shape.width + 47) / 48 * 128 : shape.width * 2 * ElementBytes()) +
                  shape.padding),
        buffer_(TwoFields() ? 2 * RegionBytes() + shape.gap : RegionBytes()) {}

  FormatterInfo_t Info() const {
    FormatterInfo_t info;
    info.width = shape_.width;
    info.lines = shape_.lines;
    info.resolution = RES_Full;
    info.colorSpace = CS_YCbCr709;
    info.componentOrder = shape_.order;
    info.fieldOrder = shape_.fieldOrder;
    info.inRowBytes = info.outRowBytes = shape_.padding ? rowBytes_ : 0;
    info.fieldGap = shape_.gap;
    info.chromaStructure = kChroma422;
    info.blockLayout = MBL_YYYYCrCrCbCb;
    info.bitDepth = 10;
    info.clipLimits = {1019, 4, 1019, 4};
    return info;
  }

  uint8_t* data() { return buffer_.data(); }
  bool Untouched() const { return buffer_.Untouched(); }
  bool Holds(int y) const { return shape_.fieldOrder < 16 || y % 2 == (shape_.fieldOrder == 32); }

  // Where a call that starts at pixel `x` of the first stored field's row `row` is to write.
  uint8_t* Dst(int x, int row) { return MainRow({data(), row}) + ByteOf(2 * x); }
  MacroblockOutputInfo Macroblock(int x, int row) {
    return {.lowBitsDest = LowRow({data(), row}) + x / 2,
            .highBitsDest = Dst(x, row),
            .v210Phase = 2u * x % 3 * 10};
  }
  OutputLineInfo Placement() { return {.lowBitsLine = data(), .mainLine = Dst(0, 0)}; }

  void PutCodes(int x, int y, Pair codes) {
    for (int& code : codes) code *= 64;
    PutWords(x, y, codes);
  }
  void PutWords(int x, int y, Pair words) {
    Elements elements;
    for (int i = 0; i < 4; ++i) elements[i] = ElementOf(type_, i % 2 == 0, words[i]);
    Put(x, y, elements);
  }
  void Put(int x, int y, Elements elements) {
    const bool swapped = type_ == CT_V210 || shape_.order == CCO_CbYCrY;
    for (int i = 0; i < 4; ++i) PutSample(RowOf(y), 2 * x + (i ^ swapped), elements[i]);
  }

  // Puts `codesAt(x, y)` everywhere.
  template <class Codes>
  void Paint(Codes codesAt) {
    for (int y = 0; y < shape_.lines; ++y) {
      for (int x = 0; x < shape_.width && Holds(y); x += 2) PutCodes(x, y, codesAt(x, y));
    }
  }

  // What a v210 line does first: zeroes its whole row, or only the words that it uses.
  void ClearV210Row(int y, bool whole) {
    if (type_ == CT_V210) {
      std::memset(MainRow(RowOf(y)), 0, whole ? rowBytes_ : (2 * shape_.width + 2) / 3 * 4);
    }
  }

  testing::AssertionResult Equals(const HostPicture& expected) const {
    const auto [mine, theirs] = std::ranges::mismatch(buffer_.bytes(), expected.buffer_.bytes());
    if (mine == buffer_.bytes().end()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "byte " << mine - buffer_.bytes().begin() << " is " << int{*mine}
                                       << ", not " << int{*theirs} << " (row bytes " << rowBytes_ << ")";
  }

 private:
  struct Row {
    uint8_t* region;
    int index;
  };

  int ElementBytes() const {
    return type_ == CT_FLOAT ? 4 : type_ == CT_UCHAR || type_ == CT_10Bit_2_8 ? 1 : 2;
  }
  int ByteOf(int sample) const { return type_ == CT_V210 ? sample / 3 * 4 : sample * ElementBytes(); }
  bool TwoFields() const { return shape_.fieldOrder == 4 || shape_.fieldOrder == 8; }
  int RegionRows() const { return shape_.fieldOrder == 1 ? shape_.lines : shape_.lines / 2; }
  int LowPlaneBytes() const { return type_ == CT_10Bit_2_8 ? RegionRows() * rowBytes_ / 4 : 0; }
  int RegionBytes() const { return LowPlaneBytes() + RegionRows() * rowBytes_; }

  Row RowOf(int y) {
    if (shape_.fieldOrder == 1) return {data(), y};
    const bool storedSecond = TwoFields() && y % 2 == (shape_.fieldOrder == 4);
    return {data() + (storedSecond ? RegionBytes() + shape_.gap : 0), y / 2};
  }
  uint8_t* MainRow(Row row) const { return row.region + LowPlaneBytes() + row.index * rowBytes_; }
  uint8_t* LowRow(Row row) const { return row.region + row.index * rowBytes_ / 4; }

  void PutSample(Row row, int sample, double element) {
    uint8_t* at = MainRow(row) + ByteOf(sample);
    const auto put = [&](auto value) { std::memcpy(at, &value, sizeof value); };
    if (type_ == CT_FLOAT) return put(float(element));
    const uint32_t value = int(element);
    if (type_ == CT_UCHAR) return put(uint8_t(value));
    if (type_ == CT_10Bit_2_8) {
      uint8_t& low = LowRow(row)[sample / 4];
      low = (low & ~(3 << sample % 4 * 2)) | (value & 3) << sample % 4 * 2;
      return put(uint8_t(value >> 2));
    }
    if (type_ != CT_V210) return put(uint16_t(value));
    uint32_t word;
    std::memcpy(&word, at, 4);
    const uint32_t replaced = sample % 3 == 2 ? 0xFFF : 0x3FF;  // a word's last sample clears its spare bits
    put((word & ~(replaced << sample % 3 * 10)) | value << sample % 3 * 10);
  }

  DF_ComponentType_t type_;
  Shape shape_;
  int rowBytes_;
  GuardedBuffer buffer_;
};

// Lines that follow each other in three planes, with `pairAt(x, y)` in them.
template <class Sample>
struct PlanarPicture {
  template <class Pairs>
  PlanarPicture(int width, int lines, Pairs pairAt) {
    for (int line = 0; line < lines; ++line) {
      for (int x = 0; x < width; x += 2) {
        const Pair pair = pairAt(x, line);
        y.insert(y.end(), {Sample(pair[0]), Sample(pair[2])});
        cb.push_back(pair[1]);
        cr.push_back(pair[3]);
      }
    }
  }

  StageStatus Format(CDCTOutputFormatter& formatter, HostPicture& host, int firstLine, int lineCount,
                     OutputLineInfo placement = {}) {
    placement.lowBitsLine = host.Placement().lowBitsLine;
    placement.mainLine = host.Placement().mainLine;
    return formatter.FormatLine(y.data(), cb.data(), cr.data(), host.Dst(0, 0), firstLine, lineCount,
                                &placement);
  }

  std::vector<Sample> y, cb, cr;
};

inline auto Flat(Pair pair) {
  return [pair](int, int) { return pair; };
}

inline FormatterInfo_t To601(FormatterInfo_t info) {
  info.convertColor = true;
  info.colorSpace = CS_YCbCr601;
  return info;
}

// The word that a class stores for a 10-bit code.
inline int LimitedWord(Family family, int code) {
  if (!family.simd || family.type == CT_FLOAT || family.type == CT_V210) return code * 64;
  if (family.type == CT_USHORT_10_6) return std::clamp(code * 64, 256, 65279);
  return std::clamp(code, 4, family.type == CT_UCHAR ? 1016 : 1019) * 64;
}

}  // namespace da100
