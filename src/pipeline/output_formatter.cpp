/*
 * Prepares an output formatter for a picture by storing its description, working out the rows of
 * whole macroblocks and sizing the line buffers, whose allocation alone decides readiness.
 */
#include "pipeline/output_formatter.h"

#include <initializer_list>

namespace da100 {
namespace {

// Lets a vector kernel finish a line with a whole step.
constexpr size_t kLineSlack = 80;

bool FitLine(AlignedBuffer& buffer, size_t samples) {
  return buffer.size == samples + kLineSlack || buffer.Allocate(samples + kLineSlack);
}

}  // namespace

StageStatus CDCTOutputFormatter::Init(const FormatterInfo_t& info) {
  CopyInfo(info);
  for (bool fieldDCT : {false, true}) {
    for (bool bottomRow : {false, true}) {
      // An unsupported combination does not fail Init; its status stays in the stored geometry.
      geometries_[fieldDCT][bottomRow] = SetupGeometry(info, {.fieldDCT = fieldDCT, .bottomRow = bottomRow});
    }
  }
  ready_ = FitLine(lineBufferY_, info.width) && FitLine(lineBufferCb_, info.width / 2) &&
           FitLine(lineBufferCr_, info.width / 2);
  return ready_ ? kStageOk : kStageNoMemory;
}

}  // namespace da100
