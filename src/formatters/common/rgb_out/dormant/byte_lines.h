// Lines of 8-bit codes to R'G'B'. The engine does not use them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/byte_line_walk.h"
#include "formatters/common/dormant/band_walk.h"
#include "formatters/common/line_walk.h"
#include "formatters/common/rgb_out/plain_kernels.h"
#include "formatters/common/rgb_out/sse2_kernel.h"

namespace da100 {

using ByteKernel = CoarseKernel<kByteBits, MeanUp>;

// The lines follow each other, and so do their rows.
template <class Encoder>
struct PlainByteLines {
  static StageStatus Format(const CDCTOutputFormatter& formatter, ByteLine lines, uint8_t* dst,
                            uint32_t firstLine, uint32_t lineCount, const OutputLineInfo*) {
    if (const StageStatus status = CheckLineArguments(formatter, lines, dst)) return status;
    const FormatterInfo_t& info = formatter.Info();
    const ByteKernel kernel{YCbCrToRgb(info.matrix601)};
    const PixelOrder order = PixelOrderOr(info.componentOrder, kArgb);
    const size_t rowBytes = OutputRowBytes(info, info.width * kRgbPixelBytes<Encoder>);
    WalkByteLines(lines, info.width, firstLine, lineCount, [&](ByteLine line, size_t index) {
      ConvertRun(SamplesOf(line), {.end = info.width}, kernel,
                 HostRow<Encoder>{dst + index * rowBytes, order});
    });
    return kStageOk;
  }
};

// A SIMD class converts whole steps of this many pixels finely, and the tail of a row with the ByteKernel.
inline constexpr size_t kByteStepPixels = 32;

// A family's rule derives from this one and hides what differs.
struct ByteLineRule {
  static constexpr OtherChroma kOtherChroma = OtherChroma::kTakenAs420;
  static constexpr bool kBottomRowTakesOwnLine = false;  // see ChromaSchedule
  static constexpr size_t kTailGroupPixels = kGroupPixels;
  // The steps store only the orders ARGB and BGRA. With this the tail of a 4:2:2 row takes any other order
  // as A, R, G, B; without it such a call writes nothing.
  static constexpr bool kTailTakesOtherOrders = false;

  template <class Encoder>
  static void ConvertSteps(const FormatterInfo_t& info, auto bytes, size_t pixels, bool /*pairedRows*/,
                           const HostRow<Encoder>& row) {
    Sse2Kernel<Encoder>(info).ConvertGathered(Scaled<LevelOfByte>(bytes), 0, pixels, row.start);
  }
};

// The lines lie in planes, of which every other line is read.
template <class Encoder, class Rule = ByteLineRule>
class SimdByteLines {
 public:
  static StageStatus Format(const CDCTOutputFormatter& formatter, ByteLine planes, uint8_t* dst,
                            uint32_t firstLine, uint32_t lineCount, const OutputLineInfo* placement) {
    if (const StageStatus status = CheckLineArguments(formatter, planes, dst)) return status;
    const FormatterInfo_t& info = formatter.Info();
    if (!TakesChroma(info.chromaStructure, Rule::kOtherChroma)) return StatusOf(Rule::kOtherChroma);
    if (!placement) return kStageNullArgument;
    const bool is422 = info.chromaStructure == kChroma422;
    if (!IsArgbOrBgra(info.componentOrder) && !(is422 && Rule::kTailTakesOtherOrders)) return kStageOk;

    const size_t tightRowBytes = info.width * kRgbPixelBytes<Encoder>;
    if (is422) {
      const size_t rowPitch = OutputRowBytes(info, tightRowBytes) * placement->rowStep;
      WalkSpacedByteLines(info, planes, firstLine, lineCount, [&](ByteLine line, size_t index) {
        ConvertRow(info, SamplesOf(line), false, dst + index * rowPitch);
      });
      return kStageOk;
    }

    const bool pairedRows = HasPairedRows(info, *placement);
    const auto write = [&](auto above, auto below, uint8_t* row) {
      ConvertRow(info, Between<MeanUp>(above, below), pairedRows, row);
    };
    const ptrdiff_t pitch = WholeGroupPixels(info);
    const ptrdiff_t chromaPitch = pairedRows ? pitch : StepPixels(info) / 2;
    ChromaSchedule schedule = ScheduleOf(info, lineCount, *placement);
    schedule.bottomRowTakesOwnLine = Rule::kBottomRowTakesOwnLine;
    return WalkBand(SourceBand<const uint8_t>{planes, 2 * pitch, chromaPitch}, schedule, dst,
                    VectorRowBytes(info, tightRowBytes) * placement->rowStep, write);
  }

 private:
  static size_t StepPixels(const FormatterInfo_t& info) {
    return info.width / kByteStepPixels * kByteStepPixels;
  }

  static void ConvertRow(const FormatterInfo_t& info, auto bytes, bool pairedRows, uint8_t* start) {
    const HostRow<Encoder> row{start, PixelOrderOr(info.componentOrder, kArgb), Encoder::kOpaque};
    if (IsArgbOrBgra(info.componentOrder)) Rule::ConvertSteps(info, bytes, StepPixels(info), pairedRows, row);
    ConvertRun(bytes, {.first = StepPixels(info), .end = info.width, .groupPixels = Rule::kTailGroupPixels},
               ByteKernel{YCbCrToRgb(info.matrix601)}, row);
  }
};

}  // namespace da100
