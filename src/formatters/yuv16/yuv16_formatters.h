// The formatters of 10-in-16, 2.14 and float Y'CbCr.
#pragma once

#include "formatters/common/formatter_family.h"

namespace da100 {

extern const OutputFamily kYuvTop10Output, kYuvFixed214Output, kYuvFloatOutput;
extern const InputTwins kYuvTop10Input, kYuvFixed214Input, kYuvFloatInput;
extern const OutputTwins kYuvTop10RgbCodedOutput, kYuvFixed214RgbCodedOutput, kYuvFloatRgbCodedOutput;

}  // namespace da100
