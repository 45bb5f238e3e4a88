/*
 * Chooses and creates the formatter for a component type and colour space and, for output, a
 * resolution and kind of line. Constant tables tie each component type to its classes, the Find
 * functions pick one entry, and the Create functions let that entry build the object from the
 * context. A combination without an entry travels through all of this as a null pointer, so
 * callers must test the result.
 */
#include "formatters/formatter_factory.h"

#include <span>

#include "formatters/common/formatter_family.h"
#include "formatters/rgb10_out/rgb10_output.h"
#include "formatters/rgb16_out/rgb16_output.h"
#include "formatters/rgb214_out/rgb214_output.h"
#include "formatters/rgb8_out/rgb8_output.h"
#include "formatters/rgb_in/rgb_input.h"
#include "formatters/yuv10packed/yuv10packed_formatters.h"
#include "formatters/yuv16/yuv16_formatters.h"
#include "formatters/yuv8/yuv8_formatters.h"

namespace da100 {
namespace {

// The classes for one component type. The R'G'B'-coded ones take macroblocks that hold R'G'B'.
struct Layout {
  DF_ComponentType_t componentType;
  const OutputFamily* output;
  const InputTwins* input;
  const OutputTwins* rgbCodedOutput;
  // Null where there is no such input, which FindInput passes on as its answer.
  const InputTwins* rgbCodedInput;
};

// Each component type has one row, so the order of the rows does not affect the search. No row has
// an R'G'B'-coded input, so asking for one with Y'CbCr gives null.
constexpr Layout kYuvLayouts[] = {
    {CT_UCHAR, &kYuvUcharOutput, &kYuvUcharInput, &kYuvUcharRgbCodedOutput, nullptr},
    {CT_USHORT_10_6, &kYuvTop10Output, &kYuvTop10Input, &kYuvTop10RgbCodedOutput, nullptr},
    {CT_USHORT_2_14, &kYuvFixed214Output, &kYuvFixed214Input, &kYuvFixed214RgbCodedOutput, nullptr},
    {CT_FLOAT, &kYuvFloatOutput, &kYuvFloatInput, &kYuvFloatRgbCodedOutput, nullptr},
    {CT_10Bit_2_8, &kYuvSplitOutput, &kYuvSplitInput, &kYuvSplitRgbCodedOutput, nullptr},
    {CT_V210, &kYuvV210Output, &kYuvV210Input, &kYuvV210RgbCodedOutput, nullptr},
};

constexpr Layout kRgbLayouts[] = {
    {CT_UCHAR, &kRgb8Output, &kRgb8Input, &kRgb8RgbCodedOutput, &kRgb8RgbCodedInput},
    {CT_SHORT, &kRgb16Output, &kRgb16Input, &kRgb16RgbCodedOutput, &kRgb16RgbCodedInput},
    {CT_USHORT_10_6, &kRgb10Output, &kRgb10Input, &kRgb10RgbCodedOutput, &kRgb10RgbCodedInput},
    {CT_USHORT_2_14, &kRgb214Output, &kRgb214Input, &kRgb214RgbCodedOutput, &kRgb214RgbCodedInput},
};

// Every colour space but R'G'B' counts as Y'CbCr here.
const Layout* FindLayout(DF_ComponentType_t componentType, DF_ColorSpace_t colorSpace) {
  // The tables differ in length and hence in type. Naming the span in one arm lets the other
  // convert to it, and the loop gets a single type.
  for (const Layout& layout : colorSpace == CS_RGB ? std::span<const Layout>(kRgbLayouts) : kYuvLayouts) {
    if (layout.componentType == componentType) return &layout;
  }
  // CT_UCHAR_10BitIn ends here too, as neither table lists it.
  return nullptr;
}

// FindLayout files an unknown colour space under Y'CbCr, so a caller that wants to refuse it has
// to ask here as well.
bool IsKnown(DF_ColorSpace_t colorSpace) {
  return colorSpace == CS_RGB || colorSpace == CS_YCbCr601 || colorSpace == CS_YCbCr709;
}

const InputTwins* FindInput(bool rgbDirect, DF_ComponentType_t componentType, DF_ColorSpace_t colorSpace) {
  const Layout* layout = FindLayout(componentType, colorSpace);
  // This stands before the choice below, so an unknown colour space is refused for R'G'B'-coded
  // input too.
  if (!layout || !IsKnown(colorSpace)) return nullptr;
  return rgbDirect ? layout->rgbCodedInput : layout->input;
}

// Lines at half and quarter resolution go to 8-bit Y'CbCr only.
const OutputTwins* FindReducedLineOutput(DF_ComponentType_t componentType, DF_ColorSpace_t colorSpace) {
  if (colorSpace == CS_RGB) return nullptr;
  // CT_UCHAR gets the `blocks` twins here although 10-bit lines were asked for. Only
  // CT_UCHAR_10BitIn leads to `tenBitLines`.
  if (componentType == CT_UCHAR) return &kYuvUcharOutput.blocks;
  return componentType == CT_UCHAR_10BitIn ? &kYuvUcharOutput.tenBitLines : nullptr;
}

const OutputTwins* FindOutput(bool rgbDirect, DF_ComponentType_t componentType, DF_Resolution_t resolution,
                              bool tenBitLines, DF_ColorSpace_t colorSpace) {
  const Layout* layout = FindLayout(componentType, colorSpace);
  // `rgbDirect` overrides the rest: resolution and `tenBitLines` are not consulted, and any colour
  // space but CS_RGB uses the Y'CbCr table.
  if (rgbDirect) return layout ? layout->rgbCodedOutput : nullptr;
  // This must precede the null test on `layout`: CT_UCHAR_10BitIn has no row, yet at half
  // resolution it has an output.
  if (tenBitLines && resolution != RES_Full) return FindReducedLineOutput(componentType, colorSpace);
  if (!layout || !IsKnown(colorSpace)) return nullptr;
  // Without `tenBitLines` the resolution plays no part, so one entry serves full, half and quarter
  // size.
  return tenBitLines ? &layout->output->tenBitLines : &layout->output->blocks;
}

}  // namespace

std::unique_ptr<CDCTInputFormatter> CreateInputFormatter(const FactoryContext& context,
                                                         DF_ComponentType_t componentType,
                                                         DF_ColorSpace_t colorSpace) {
  const InputTwins* twins = FindInput(context.rgbDirect, componentType, colorSpace);
  return twins ? twins->create(context) : nullptr;
}

std::unique_ptr<CDCTOutputFormatter> CreateOutputFormatter(const FactoryContext& context,
                                                           DF_ComponentType_t componentType,
                                                           DF_Resolution_t resolution, bool tenBitLines,
                                                           DF_ColorSpace_t colorSpace) {
  const OutputTwins* twins =
      FindOutput(context.rgbDirect, componentType, resolution, tenBitLines, colorSpace);
  return twins ? twins->create(context) : nullptr;
}

}  // namespace da100
