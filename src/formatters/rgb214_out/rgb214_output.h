// The output classes for R'G'B' with signed 2.14 fixed-point components.
#pragma once

#include "formatters/common/formatter_family.h"

namespace da100 {

extern const OutputFamily kRgb214Output;
extern const OutputTwins kRgb214RgbCodedOutput;

}  // namespace da100
