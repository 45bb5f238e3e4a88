// The output classes for R'G'B' with ten bits at the top of 16-bit components.
#pragma once

#include "formatters/common/formatter_family.h"

namespace da100 {

extern const OutputFamily kRgb10Output;
extern const OutputTwins kRgb10RgbCodedOutput;

}  // namespace da100
