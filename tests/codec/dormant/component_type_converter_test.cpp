/*
 * Runs the sample converter over a table of small buffers with known results. A row pairs the
 * converter's settings with source bytes and the bytes expected, and the same rows serve two
 * tests: one compares the output, the other shortens a buffer by one byte and expects a refusal
 * with nothing written. A separate list covers settings that have no rule. Guarded buffers show
 * whether a refused conversion touched its destination.
 */
#include "codec/dormant/component_type_converter.h"

#include <gtest/gtest.h>

#include "support/guarded_buffer.h"

namespace da100 {
namespace {

using Bytes = std::vector<uint8_t>;

template <class T>
Bytes BytesOf(std::initializer_list<T> samples) {
  const auto* first = reinterpret_cast<const uint8_t*>(samples.begin());
  return {first, first + samples.size() * sizeof(T)};
}

Bytes Words(std::initializer_list<uint16_t> samples) { return BytesOf(samples); }

// One line of four pixels in v210, whose last word is partly filled.
Bytes V210Line(uint8_t padding) {
  // Each word packs three 10-bit codes from its low end. The codes are the 8-bit values times 4: 1
  // gives 4, and 255 gives 1020. Eight samples fill two words and two thirds of a third.
  Bytes line = BytesOf<uint32_t>({4 | 8 << 10 | 12 << 20, 16 | 20 << 10 | 24 << 20, 28 | 1020 << 10});
  // v210 lines are padded to a multiple of 128 bytes; as expected output, padding equal to the
  // guard fill shows that the converter left it alone.
  line.resize(128, padding);
  return line;
}

struct Case {
  ComponentTypeConverter converter;
  Bytes source;
  Bytes expected;
  bool toRGB = false;
};

constexpr DF_BufferFieldOrder_t kAnyOrder{};

// In 2.14, 16384 is 1.0 and words are read as signed: 8192 * 255 / 16384 is 127.5 and truncates to
// 127, 0xFFFF is -1 and clamps to 0, and 0x7FFF clamps to 255. Going the other way, a chroma code
// of 255 becomes (255 - 128) * 16384 / 224 = 9289. An alpha of 0 comes out full. With
// BFO_Field2First the packed low bits precede each field's high bytes, not the whole frame's.
const Case kCases[] = {
    {{CT_SHORT, CT_UCHAR}, Words({0x12FF, 0xFF00}), {0x12, 0xFF}},
    {{CT_USHORT_10_6, CT_UCHAR}, Words({4096, 60160}), {16, 235}},
    {{CT_USHORT_2_14, CT_UCHAR, CS_RGB},
     Words({16384, 0, 0xFFFF, 8192, 0x7FFF, 0x8000}),
     {255, 0, 0, 127, 255, 0}},
    {{CT_USHORT_2_14, CT_UCHAR, CS_YCbCr709, CCO_CbYCrY}, Words({8192, 0, 57344, 16384}), {239, 15, 15, 234}},
    {{CT_10Bit_2_8, CT_UCHAR, {}, {}, BFO_Progressive},
     {0, 0, 1, 2, 3, 4, 5, 6, 7, 8},
     {1, 2, 3, 4, 5, 6, 7, 8}},
    {{CT_10Bit_2_8, CT_UCHAR, {}, {}, BFO_Field2First},
     {0, 1, 2, 3, 4, 0, 5, 6, 7, 8},
     {1, 2, 3, 4, 5, 6, 7, 8}},
    {{CT_V210, CT_UCHAR, {}, CCO_CbYCrY, kAnyOrder, 4}, V210Line(0), {1, 2, 3, 4, 5, 6, 7, 255}},
    {{CT_UCHAR, CT_V210, {}, CCO_CbYCrY, kAnyOrder, 4},
     {1, 2, 3, 4, 5, 6, 7, 255},
     V210Line(GuardedBuffer::kFill)},
    {{CT_UCHAR, CT_USHORT_10_6, CS_RGB, CCO_ARGB}, {0, 1, 2, 255}, Words({65535, 256, 512, 65280})},
    {{CT_UCHAR, CT_SHORT, CS_RGB, CCO_BGRA}, {0, 1, 255, 0}, Words({0, 257, 65535, 65535})},
    {{CT_UCHAR, CT_USHORT_2_14, CS_RGB, CCO_BGRA}, {0, 1, 255, 0}, Words({0, 64, 16320, 16384})},
    {{CT_UCHAR, CT_USHORT_2_14, CS_YCbCr601, CCO_YCbYCr},
     {16, 128, 235, 240, 16, 16, 16, 255},
     Words({0, 0, 16384, 8192, 0, 57344, 0, 9289})},
    {{CT_UCHAR, CT_UCHAR, {}, CCO_ARGB, kAnyOrder, 2},
     {128, 16, 128, 235, 90, 81, 240, 255},
     {255, 16, 16, 16, 255, 235, 235, 235, 255, 235, 16, 15, 255, 255, 190, 189},
     true},
    {{CT_UCHAR, CT_SHORT, {}, CCO_BGRA, kAnyOrder, 2},
     {90, 81, 240, 0},
     Words({15 * 257, 16 * 257, 235 * 257, 65535, 0, 0, 154 * 257, 65535}),
     true},
    {{CT_UCHAR, CT_USHORT_2_14, {}, CCO_ARGB, kAnyOrder, 2},
     {128, 16, 128, 235},
     Words({16384, 1024, 1024, 1024, 16384, 15040, 15040, 15040}),
     true},
};

CodecResult Convert(const ComponentTypeConverter& converter, const Bytes& source, GuardedBuffer& destination,
                    bool toRGB) {
  return converter.Convert(source.data(), source.size(), destination.data(), destination.size(), toRGB);
}

TEST(ComponentTypeConverter, GivesTheWorkedValuesOfEachRule) {
  for (const Case& test : kCases) {
    SCOPED_TRACE(&test - kCases);
    GuardedBuffer destination(test.expected.size());
    EXPECT_EQ(Convert(test.converter, test.source, destination, test.toRGB), CMR_Success);
    EXPECT_EQ(Bytes(destination.bytes().begin(), destination.bytes().end()), test.expected);
  }
}

TEST(ComponentTypeConverter, EveryRuleRefusesABufferTooShortForIt) {
  for (const Case& test : kCases) {
    SCOPED_TRACE(&test - kCases);
    const DF_ComponentType_t to = test.converter.destinationType;
    // These conversions take their length from the source, so the destination is cut short; for
    // the others the destination sets it, so the source is.
    const bool sourceDecides = test.toRGB || to == CT_USHORT_10_6 || to == CT_V210;
    const Bytes source(test.source.begin(), test.source.end() - (sourceDecides ? 0 : 1));
    GuardedBuffer destination(test.expected.size() - (sourceDecides ? 1 : 0));
    EXPECT_EQ(Convert(test.converter, source, destination, test.toRGB), CMR_BufferTooSmall);
    EXPECT_TRUE(destination.Untouched());
  }
  // Two source bytes widen to 4, so a destination of 5 asks for more than the source can give.
  GuardedBuffer overTwiceTheSource(5);
  EXPECT_EQ(Convert({CT_UCHAR, CT_SHORT}, Bytes(2), overTwiceTheSource, false), CMR_BufferTooSmall);
}

TEST(ComponentTypeConverter, WritesNothingForSettingsWithoutARule) {
  const struct {
    ComponentTypeConverter converter;
    bool toRGB;
    CodecResult result;
  } cases[] = {
      {{CT_UCHAR, CT_UCHAR}, false, CMR_Success},
      {{CT_UCHAR, CT_USHORT_2_14, CS_YCbCr709, CCO_ARGB}, false, CMR_Success},
      {{CT_SHORT, CT_UCHAR, {}, CCO_ARGB, kAnyOrder, 2}, true, CMR_Success},
      {{CT_SHORT, CT_USHORT_10_6}, false, CMR_NotSupported},
      {{CT_FLOAT, CT_UCHAR}, false, CMR_NotSupported},
      {{CT_UCHAR, CT_FLOAT}, false, CMR_NotSupported},
      {{CT_UCHAR, CT_V210, {}, CCO_ARGB, kAnyOrder, 2}, true, CMR_NotSupported},
      {{CT_V210, CT_UCHAR, {}, CCO_YCbYCr, kAnyOrder, 2}, false, CMR_UnknownComponentOrder},
      {{CT_10Bit_2_8, CT_UCHAR}, false, CMR_UnknownFieldOrder},
      {{CT_UCHAR, CT_V210, {}, CCO_CbYCrY}, false, CMR_InvalidParameter},
      {{CT_UCHAR, CT_UCHAR, {}, CCO_ARGB}, true, CMR_InvalidParameter},
  };
  // One buffer serves all the cases, so the final check covers the settings that report success as
  // well.
  GuardedBuffer destination(256);
  for (const auto& test : cases) {
    EXPECT_EQ(Convert(test.converter, Bytes(256), destination, test.toRGB), test.result) << &test - cases;
  }
  EXPECT_EQ(Convert(kCases[0].converter, {}, destination, false), CMR_InvalidParameter);
  EXPECT_TRUE(destination.Untouched());
}

}  // namespace
}  // namespace da100
