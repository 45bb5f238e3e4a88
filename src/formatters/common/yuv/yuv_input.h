// The input formatter of every Y'CbCr layout: the line walk joined to a reader.
#pragma once

#include <cstdint>

#include "formatters/common/input_line_walk.h"
#include "formatters/common/yuv/readers.h"

namespace da100 {

// Turns host rows into planar lines of signed 16-bit samples. The arguments are checked and the
// levels and field layout settled once for each call, then the walk hands the reader one line at a
// time.
template <class Reader>
class YuvInput : public CDCTInputFormatter {
 public:
  StageStatus FormatLines(const uint8_t* src, int16_t* dst, uint32_t firstLine, uint32_t endLine,
                          const InputLineOptions* options) override {
    if (const StageStatus status = CheckInputArguments(*this, src, dst, options)) return status;
    // `options` is dereferenced from here on, so the argument check has to come first.
    const auto host = Reader::Source::OfFrame(info_, src, *options);
    if (!host.origin) return kStageNullArgument;

    const FieldLayout layout = InputLayout(info_);
    const SampleLevels levels = Reader::Levels(info_, options->keepUnsigned == 1);
    return WalkInputLines(info_, dst, firstLine, endLine, [&](uint32_t line, PlanarLine<int16_t> planes) {
      Reader::Read(host.At(PlaceOfLine(layout, line)), info_.width, planes, levels);
    });
  }
};

}  // namespace da100
