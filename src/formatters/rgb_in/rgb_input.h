// The input classes for R'G'B': 8-bit, 16-bit, 10-in-16 and 2.14.
#pragma once

#include "formatters/common/formatter_family.h"

namespace da100 {

extern const InputTwins kRgb8Input, kRgb16Input, kRgb10Input, kRgb214Input;
extern const InputTwins kRgb8RgbCodedInput, kRgb16RgbCodedInput, kRgb10RgbCodedInput, kRgb214RgbCodedInput;

}  // namespace da100
