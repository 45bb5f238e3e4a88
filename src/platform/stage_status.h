// What the stages of the pixel pipeline (transforms, resamplers, formatters) answer.
#pragma once

#include <cstdint>

namespace da100 {

enum StageStatus : int32_t {
  kStageOk = 0,
  kStageRefused = 1,  // a resampler's null argument; an operation that only an interface's subclasses have
  kStageNotSupported = 3,
  kStageBadChroma = 12,  // a chroma structure that the stage does not take
  kStageNotReady = -1,   // no successful Init yet
  kStageNullArgument = -2,
  kStageBadLayout = -3,  // a field or component order that the stage does not know
  kStageNoMemory = -4,
  kStageOddCount = -5,  // of pixels or lines, where they come in pairs
  kStageBadSampleSize = -6,
  kStageNotRgbCoded = -8,  // the chroma structure is not one of R'G'B'-coded macroblocks
};

}  // namespace da100
