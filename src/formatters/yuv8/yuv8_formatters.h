// The formatters of 8-bit Y'CbCr.
#pragma once

#include "formatters/common/formatter_family.h"

namespace da100 {

extern const OutputFamily kYuvUcharOutput;
extern const InputTwins kYuvUcharInput;
extern const OutputTwins kYuvUcharRgbCodedOutput;

}  // namespace da100
