// FormatLines of the SIMD classes into planes of bytes, 4:2:2 or 4:2:0. The engine does not use it.
#pragma once

#include <cstdint>

#include "formatters/common/input/dormant/host_run.h"
#include "formatters/common/input/sample_levels.h"
#include "pipeline/formatter_info.h"
#include "platform/stage_status.h"

namespace da100 {

// Lines go in groups of four, and then one more pair.
struct BytePlaneRule {
  int codeBits = kCodeBits;      // of the codes that are read and averaged: 10 or 8
  bool rawChroma = false;        // it is neither clipped nor centred
  bool wholeGroupsOnly = false;  // what is left after the groups is ignored
  // Planes of one field get every other luma line of a group and its first 4:2:0 chroma line. Without this
  // they get all its luma lines, and the second chroma line is skipped.
  bool dropsSecondField = true;
};

// `read` gives unclipped codes of `rule.codeBits`; `levels` are those of the bytes. An odd count of lines is
// told after the whole groups are written.
StageStatus FillBytePlanes(const FormatterInfo_t& info, BytePlaneRule rule, const ReadRun& read,
                           const SampleLevels& levels, uint8_t* dst, uint32_t firstLine, uint32_t endLine);

}  // namespace da100
