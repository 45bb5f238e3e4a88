// The formatters of 8+2 and v210 Y'CbCr.
#pragma once

#include "formatters/common/formatter_family.h"

namespace da100 {

extern const OutputFamily kYuvSplitOutput, kYuvV210Output;
extern const InputTwins kYuvSplitInput, kYuvV210Input;
extern const OutputTwins kYuvSplitRgbCodedOutput, kYuvV210RgbCodedOutput;

}  // namespace da100
