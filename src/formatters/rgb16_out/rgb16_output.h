// The output classes for R'G'B' with 16-bit components.
#pragma once

#include "formatters/common/formatter_family.h"

namespace da100 {

extern const OutputFamily kRgb16Output;
extern const OutputTwins kRgb16RgbCodedOutput;

}  // namespace da100
