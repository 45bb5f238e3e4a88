// The output classes for R'G'B' with 8-bit components.
#pragma once

#include "formatters/common/formatter_family.h"

namespace da100 {

extern const OutputFamily kRgb8Output;
extern const OutputTwins kRgb8RgbCodedOutput;

}  // namespace da100
