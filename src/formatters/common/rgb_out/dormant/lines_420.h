// 4:2:0 lines of 10-bit codes to R'G'B'. The engine does not use them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/dormant/band_walk.h"
#include "formatters/common/rgb_out/lines.h"

namespace da100 {

// The levels of a row between two chroma lines: from their exact mean, or from the mean rounded to a code.
struct ExactLineMean {
  static auto Of(auto above, auto below) {
    return Between<MeanUp>(Scaled<LevelOfCode>(above), Scaled<LevelOfCode>(below));
  }
};

struct RoundedLineMean {
  static auto Of(auto above, auto below) { return Scaled<LevelOfCode>(Between<MeanUp>(above, below)); }
};

// Takes 10-bit codes and keeps two fraction bits of the terms. It knows only BT.709.
struct TwelveBitKernel {
  // Of the 14 fraction bits of the matrix and 4 of the chroma, the shift leaves 2.
  static ChromaTerms Terms(CbCr chroma) {
    const auto centred = [](int code) { return static_cast<int16_t>((code - kMidCode) * 16); };
    const ChromaTerms terms = TermsOf(YCbCrToRgb(false), {centred(chroma.cb), centred(chroma.cr)}, 0);
    return {terms.red >> 16, terms.green >> 16, terms.blue >> 16};
  }

  RgbLevels operator()(int luma, CbCr left, CbCr right) const {
    return SumToLevels<kCodeBits, 2>(4 * luma, MeanTerms<MeanUp>(Terms(left), Terms(right)));
  }
};

// Every other line of each plane is read, and rows always share chroma lines in pairs. `keepsOddLastLine`
// as in ChromaSchedule.
template <OtherChroma kOtherChroma, class Write>
StageStatus Walk420Lines(const FormatterInfo_t& info, CodeLine lines, uint8_t* dst, uint32_t lineCount,
                         const OutputLineInfo* placement, size_t rowBytes, bool keepsOddLastLine,
                         Write write) {
  if (!TakesChroma(info.chromaStructure, kOtherChroma)) return StatusOf(kOtherChroma);
  if (!placement) return kStageNullArgument;
  ChromaSchedule schedule = ScheduleOf(info, lineCount, *placement);
  schedule.siting = SitingOf420(false, placement->chromaPhase);
  schedule.keepsOddLastLine = keepsOddLastLine;
  return WalkBand(SourceBand<const uint16_t>{lines, 2 * info.width, info.width}, schedule, dst,
                  rowBytes * placement->rowStep, write);
}

// The rules of the plain classes derive from this one, and have
//   Samples(above, below)   the levels of a row between two chroma lines, for
//   Kernel(info)            the kernel.
struct Lines420Rule {
  static constexpr bool kKeepsOddLastLine = false;  // see ChromaSchedule
};

template <class Encoder, class Rule>
struct PlainLines420 {
  static StageStatus Format(const FormatterInfo_t& info, CodeLine lines, uint8_t* dst, uint32_t lineCount,
                            const OutputLineInfo* placement) {
    const PixelOrder order = PixelOrderOr(info.componentOrder, kArgb);
    const auto write = [&](auto above, auto below, uint8_t* row) {
      ConvertRun(Rule::Samples(above, below), {.end = info.width, .groupPixels = kNoGroups},
                 Rule::Kernel(info), HostRow<Encoder>{row, order});
    };
    return Walk420Lines<OtherChroma::kIgnored>(info, lines, dst, lineCount, placement,
                                               OutputRowBytes(info, info.width * kRgbPixelBytes<Encoder>),
                                               Rule::kKeepsOddLastLine, write);
  }
};

template <SampleScale kScale>
struct Coarse420Rule : Lines420Rule {
  static auto Samples(auto above, auto below) { return Scaled<kScale>(Between<MeanUp>(above, below)); }
  static TwelveBitKernel Kernel(const FormatterInfo_t&) { return {}; }
};

struct Fine420Rule : Lines420Rule {
  static auto Samples(auto above, auto below) { return ExactLineMean::Of(above, below); }
  static FineKernel<> Kernel(const FormatterInfo_t& info) { return {YCbCrToRgb(info.matrix601)}; }
};

template <class Encoder, SampleScale kScale = SignedCode>
using CoarseLines420 = PlainLines420<Encoder, Coarse420Rule<kScale>>;

template <class Encoder>
using FineLines420 = PlainLines420<Encoder, Fine420Rule>;

template <class Encoder, OtherChroma kOtherChroma, class LineMean = RoundedLineMean>
struct SimdLines420 {
  static StageStatus Format(const FormatterInfo_t& info, CodeLine lines, uint8_t* dst, uint32_t lineCount,
                            const OutputLineInfo* placement) {
    const Sse2Kernel<Encoder> kernel(info);
    const auto write = [&](auto above, auto below, uint8_t* row) {
      if (IsArgbOrBgra(info.componentOrder)) {
        kernel.ConvertGathered(LineMean::Of(above, below), 0, info.width, row);
      }
    };
    return Walk420Lines<kOtherChroma>(info, lines, dst, lineCount, placement,
                                      VectorRowBytes(info, info.width * kRgbPixelBytes<Encoder>),
                                      /*keepsOddLastLine=*/false, write);
  }
};

}  // namespace da100
