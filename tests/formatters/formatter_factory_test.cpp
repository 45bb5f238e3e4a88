#include "formatters/formatter_factory.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

namespace da100 {
namespace {

// The names of a plain class and its SIMD twin. Both are empty for a format that nothing serves.
struct Names {
  bool operator==(const Names&) const = default;
  Names TenBitIn() const { return plain.empty() ? *this : Names{plain + "_10BitIn", simd + "_10BitIn"}; }

  std::string plain;
  std::string simd;
};

void PrintTo(const Names& names, std::ostream* out) { *out << names.plain << " and " << names.simd; }

Names Both(const std::string& stem) { return {"CBase" + stem, "COpt" + stem}; }

struct Classes {
  DF_ComponentType_t type;
  Names output{}, input{}, rgbCodedOutput{}, rgbCodedInput{};
};

// clang-format off
const std::vector<Classes> kYuvClasses = {
    {CT_UCHAR,
     Both("DCTOutputFormatter_YUV_UCHAR"),
     Both("DCTInputFormatter_YUV_UCHAR"),
     Both("DCTRGBOutputFormatter_YUV_UCHAR")},
    {CT_USHORT_10_6,
     Both("DCTOutputFormatterYUV_USHORT_10_6"),
     Both("DCTInputFormatter_YUV_USHORT_10_6"),
     Both("DCTRGBOutputFormatter_YUV_USHORT_10_6")},
    {CT_USHORT_2_14,
     Both("DCTOutputFormatterYUV_USHORT_2_14"),
     {"CBaseInputFormatterYUV_Short_2_14", "COptInputFormatter_YUV_USHORT_2_14"},
     {"CBaseDCTRGBOutputFormatter_YUV_SHORT_2_14", "COptDCTRGBOutputFormatter_YUV_USHORT_2_14"}},
    {CT_FLOAT,
     {"CBaseDCTOutputFormatterYUV_FLOAT", "COptDCTOutputFormatter_YUV_FLOAT"},
     Both("DCTInputFormatter_YUV_FLOAT"),
     Both("DCTRGBOutputFormatter_YUV_FLOAT")},
    {CT_10Bit_2_8,
     Both("OutputFormatter_YUV_10Bit_2_8"),
     {"CBaseInputFormatterYUV_10_2_8", "COptInputFormatter_YUV_10Bit_2_8"},
     Both("DCTRGBOutputFormatter_YUV_10Bit_2_8")},
    {CT_V210,
     Both("DCTOutputFormatterYUV_V210"),
     {"CBaseInputFormatterYUV_V210", "COptDCTInputFormatter_YUV_V210"},
     Both("DCTRGBOutputFormatter_YUV_V210")},
    {CT_SHORT},
    {CT_UCHAR_10BitIn},
};

const std::vector<Classes> kRgbClasses = {
    {CT_UCHAR,
     Both("DCTOutputFormatter_RGB_UCHAR"),
     Both("DCTInputFormatter_RGB_UCHAR"),
     Both("DCTRGBOutputFormatter_RGB_UCHAR"),
     Both("DCTRGBInputFormatter_RGB_UCHAR")},
    {CT_USHORT_10_6,
     Both("DCTOutputFormatter_RGB_USHORT_10_6"),
     Both("DCTInputFormatter_RGB_USHORT_10_6"),
     Both("DCTRGBOutputFormatter_RGB_USHORT_10_6"),
     Both("DCTRGBInputFormatter_RGB_USHORT_10_6")},
    {CT_USHORT_2_14,
     {"BaseOutputFormatter_RGB_USHORT_2_14", "OptOutputFormatter_RGB_USHORT_2_14"},
     Both("DCTInputFormatter_RGB_USHORT_2_14"),
     Both("DCTRGBOutputFormatter_RGB_USHORT_2_14"),
     Both("DCTRGBInputFormatter_RGB_USHORT_2_14")},
    {CT_SHORT,
     Both("DCTOutputFormatter_RGB_SHORT"),
     Both("DCTInputFormatter_RGB_SHORT"),
     Both("DCTRGBOutputFormatter_RGB_SHORT"),
     {"CBaseDCTRGBInputFormatter_RGB_SHORT", "COPtDCTRGBInputFormatter_RGB_SHORT"}},
    {CT_FLOAT},
    {CT_V210},
};
// clang-format on

std::string ClassOf(const std::unique_ptr<Formatter>& formatter) {
  if (!formatter) return "";
  const Formatter& object = *formatter;
  char* demangled = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, nullptr);
  const std::string qualified = demangled;
  std::free(demangled);
  return qualified.substr(qualified.rfind(':') + 1);
}

Names Input(bool rgbDirect, DF_ComponentType_t type, DF_ColorSpace_t space) {
  return {ClassOf(CreateInputFormatter({true, rgbDirect}, type, space)),
          ClassOf(CreateInputFormatter({false, rgbDirect}, type, space))};
}

Names Output(bool rgbDirect, DF_ComponentType_t type, DF_Resolution_t resolution, bool lines,
             DF_ColorSpace_t space) {
  return {ClassOf(CreateOutputFormatter({true, rgbDirect}, type, resolution, lines, space)),
          ClassOf(CreateOutputFormatter({false, rgbDirect}, type, resolution, lines, space))};
}

constexpr DF_ColorSpace_t kUnknownSpace{CS_YCbCr601 | CS_YCbCr709};

TEST(FormatterFactory, BuildsEachClassForItsOwnFormat) {
  for (const DF_ColorSpace_t space : {CS_RGB, CS_YCbCr601, CS_YCbCr709}) {
    for (const Classes& classes : space == CS_RGB ? kRgbClasses : kYuvClasses) {
      SCOPED_TRACE(testing::Message() << "space " << space << ", type " << classes.type);
      EXPECT_EQ(Input(false, classes.type, space), classes.input);
      EXPECT_EQ(Input(true, classes.type, space), classes.rgbCodedInput);
      EXPECT_EQ(Output(false, classes.type, RES_Full, true, space), classes.output.TenBitIn());
      for (const DF_Resolution_t resolution : {RES_Full, RES_Quarter}) {
        EXPECT_EQ(Output(false, classes.type, resolution, false, space), classes.output);
        EXPECT_EQ(Output(true, classes.type, resolution, true, space), classes.rgbCodedOutput);
      }
    }
  }
}

TEST(FormatterFactory, ReducedLinesGoToEightBitYCbCrOnly) {
  const Names bytes = kYuvClasses.front().output;
  for (const DF_ColorSpace_t space : {CS_YCbCr709, kUnknownSpace}) {
    EXPECT_EQ(Output(false, CT_UCHAR, RES_Half, true, space), bytes);
    EXPECT_EQ(Output(false, CT_UCHAR_10BitIn, RES_Quarter, true, space), bytes.TenBitIn());
    EXPECT_EQ(Output(false, CT_V210, RES_Half, true, space), Names{});
  }
  EXPECT_EQ(Output(false, CT_UCHAR, RES_Half, true, CS_RGB), Names{});
}

TEST(FormatterFactory, OtherwiseOnlyRgbCodedOutputTakesAnUnknownColourSpace) {
  EXPECT_EQ(Input(false, CT_UCHAR, kUnknownSpace), Names{});
  EXPECT_EQ(Output(false, CT_UCHAR, RES_Full, false, kUnknownSpace), Names{});
  EXPECT_EQ(Output(true, CT_UCHAR, RES_Full, false, kUnknownSpace), kYuvClasses.front().rgbCodedOutput);
}

}  // namespace
}  // namespace da100
