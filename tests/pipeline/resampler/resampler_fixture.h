// The engine's settings for each ratio, and a formatter that keeps what a resampler hands it.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "pipeline/output_formatter.h"
#include "pipeline/resampler/resampler_factory.h"

namespace da100 {

struct Scaling {
  ResampleRatio ratio;
  int codedWidth;
  int hostWidth;
};
inline constexpr Scaling kScalings[] = {
    {RR_1440To1920, 1440, 1920}, {RR_1280To1920, 1280, 1920}, {RR_960To1280, 960, 1280}};

// The resolution serves as a divisor, so both widths shrink by the same factor.
inline ResamplerInitParams DecodeParams(Scaling scaling, int lines, DF_Resolution_t resolution = RES_Full) {
  ResamplerInitParams params;
  params.decoding = true;
  params.srcWidth = scaling.codedWidth / resolution;
  params.dstWidth = scaling.hostWidth / resolution;
  params.lines = lines;
  params.resolution = resolution;
  params.ratioMode = scaling.ratio;
  params.subtractMid = true;
  params.fieldOrder = BFO_Interleaved;
  // The output and input counts are the width ratio in lowest terms: 3 from 2 for 1280 to 1920,
  // and 4 from 3 for 1440 to 1920 and for 960 to 1280. Dividing both widths by the resolution
  // doesn't change it.
  params.draftOutputs = scaling.ratio == RR_1280To1920 ? 3 : 4;
  params.draftInputs = params.draftOutputs - 1;
  params.draftDivisor = 2048;
  params.draftTapCount = 8;
  return params;
}

inline std::unique_ptr<CResampler> MakeResampler(bool plain, const ResamplerInitParams& params) {
  const FactoryContext context{.usePlain = plain};
  auto resampler = CreateResampler(&context, params.resolution);
  resampler->Init(&params);
  return resampler;
}

template <class Sample>
std::vector<Sample> RandomSamples(size_t size, int low, int high) {
  // The size is the seed, so equal sizes give equal samples and a failure repeats. Both bounds are
  // included: -2 and 2 leave remainders 0 to 4, hence samples from -2 to 2.
  std::mt19937 random(static_cast<unsigned>(size));
  std::vector<Sample> samples(size);
  for (Sample& sample : samples)
    sample = static_cast<Sample>(low + static_cast<int>(random() % (high - low + 1)));
  return samples;
}

template <class Sample>
struct LineRecorder : CDCTOutputFormatter {
  explicit LineRecorder(int lineWidth) : width(lineWidth) {}

  // A chroma line has half the luma width. dst is kept as an address and never written to. A line
  // is recorded even when answer is a failure, and a null placement adds nothing, so placements
  // can be shorter than rows.
  StageStatus FormatLine(void* y, void* cb, void* cr, uint8_t* dst, uint32_t, uint32_t,
                         const OutputLineInfo* placement) override {
    const auto append = [](std::vector<Sample>& plane, void* line, int size) {
      plane.insert(plane.end(), static_cast<Sample*>(line), static_cast<Sample*>(line) + size);
    };
    append(planes[0], y, width);
    append(planes[1], cb, width / 2);
    append(planes[2], cr, width / 2);
    rows.push_back(dst);
    if (placement) placements.push_back(*placement);
    return answer;
  }

  // Luma lines come first, then Cb, then Cr, which is the order that ForEachLine walks.
  std::vector<Sample> PackedPlanes() const {
    std::vector<Sample> packed;
    for (const auto& plane : planes) packed.insert(packed.end(), plane.begin(), plane.end());
    return packed;
  }

  int width;
  StageStatus answer = kStageOk;
  std::vector<Sample> planes[3];
  std::vector<uint8_t*> rows;
  std::vector<OutputLineInfo> placements;
};

// Packed planes, widened in two bands of which the second starts on an odd line.
template <class Sample>
std::vector<Sample> Widen(bool plain, const ResamplerInitParams& params, std::vector<Sample>& planes) {
  LineRecorder<Sample> recorder(params.dstWidth);
  std::vector<uint8_t> host(params.lines * params.dstWidth * 2);
  const auto resampler = MakeResampler(plain, params);
  // With 8 lines the bands are {0, 1} and {1, 7}. There must be at least one line, because lines -
  // 1u wraps round at 0.
  for (ResampleBand band : {ResampleBand{0, 1}, ResampleBand{1, params.lines - 1u}}) {
    band.destination = host.data();
    resampler->ProcessBand(planes.data(), nullptr, &recorder, &band);
  }
  return recorder.PackedPlanes();
}

// Calls visit(line, width, scaled line, scaled width) for each line of packed planes.
template <class Sample, class Visit>
void ForEachLine(const ResamplerInitParams& params, const Sample* src, const Sample* dst, Visit visit) {
  // The first third of the rounds is luma, the rest chroma at half width. With 4 lines and widths
  // 1440 and 1920, rounds 0 to 3 step by those, and rounds 4 to 11 by 720 and 960.
  for (int line = 0; line < 3 * params.lines; ++line) {
    const int divisor = line < params.lines ? 1 : 2;
    visit(src, params.srcWidth / divisor, dst, params.dstWidth / divisor);
    src += params.srcWidth / divisor;
    dst += params.dstWidth / divisor;
  }
}

}  // namespace da100
