/*
 * Checks the ten-bit quality resampler in both directions, in the plain and the SIMD class. Flat
 * lines, a sine and noise go through Resample, which leads to Widen for decoding and to a guarded
 * buffer for encoding, while ForEachResampler repeats a check over classes, directions and ratios.
 * Formula redoes the arithmetic in floating point, and on noise the results must match it exactly.
 * PlacedBand uses lines that carry their own number, so the recorder can tell which line went to
 * which row. The remaining tests cover failures, refusals and the ratio of four.
 */
#include "pipeline/resampler/quality_resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "pipeline/resampler/resampler_fixture.h"
#include "support/guarded_buffer.h"

namespace da100 {
namespace {

using Planes = std::vector<int16_t>;

// Scalings are written for widening, so encoding swaps the widths: 1440 to 1920 becomes 1920 to
// 1440.
ResamplerInitParams Params(Scaling scaling, bool decoding, int lines) {
  ResamplerInitParams params = DecodeParams(scaling, lines);
  params.decoding = decoding;
  if (!decoding) std::swap(params.srcWidth, params.dstWidth);
  return params;
}

// planes cannot be const: the resampler overwrites its source with the limited and rounded
// samples, which RoundsAndLimitsFlatLines checks.
Planes Resample(bool plain, const ResamplerInitParams& params, Planes& planes) {
  if (params.decoding) return Widen(plain, params, planes);
  const size_t samples = 2 * params.lines * params.dstWidth;
  GuardedBuffer narrowed(samples * sizeof(int16_t));
  const auto resampler = MakeResampler(plain, params);
  // Last line first, so that a store past the end of a line would stay.
  for (uint32_t line = params.lines; line-- > 0;) {
    const ResampleBand band{line, 1};
    EXPECT_EQ(resampler->ProcessBand(planes.data(), narrowed.data(), nullptr, &band), kStageOk);
  }
  return Planes(narrowed.data<int16_t>(), narrowed.data<int16_t>() + samples);
}

// Runs check(plain, params) for both classes, both directions and every ratio.
template <class Check>
void ForEachResampler(int lines, Check check) {
  for (Scaling scaling : kScalings) {
    for (bool decoding : {true, false}) {
      for (bool plain : {true, false}) {
        SCOPED_TRACE(testing::Message() << "ratio " << scaling.ratio << (decoding ? " decode" : " encode")
                                        << (plain ? " plain" : " SIMD"));
        check(plain, Params(scaling, decoding, lines));
      }
    }
  }
}

TEST(QualityResampler, EveryPhaseHasUnitGain) {
  for (const FilterDescriptor& filter : {kFilterUp4to3, kFilterDown3to4, kFilterUp3to2Luma,
                                         kFilterUp3to2Chroma, kFilterDown2to3Luma, kFilterDown2to3Chroma}) {
    for (int phase = 0; phase < filter.phases; ++phase) {
      // The weights are whole numbers in which 2048 stands for one, so this sum lets a flat line
      // keep its level.
      EXPECT_EQ(std::accumulate(filter.Weights(phase), filter.Weights(phase) + filter.Taps(phase), 0), 2048);
    }
  }
}

TEST(QualityResampler, RoundsAndLimitsFlatLines) {
  struct Flat {
    int16_t in, requantised, out;
  };
  // A sample is taken relative to 512 when decoding, limited to -508..507 and rounded to a
  // multiple of 4. For 514, 2 / 4 = 0.5 rounds away from zero to 1, giving 4 and then 516. For
  // 1023, 511 is limited to 507 and rounds to 508; the output is then limited to 504, hence 1016.
  const std::vector<Flat> kDecoded{{512, 0, 512},  {513, 0, 512},     {514, 4, 516},
                                   {510, -4, 508}, {1023, 508, 1016}, {0, -508, 4}};
  const std::vector<Flat> kEncoded{{511, 508, 507}, {-512, -508, -508}, {-2, -4, -4}};
  ForEachResampler(1, [&](bool plain, const ResamplerInitParams& params) {
    for (Flat flat : params.decoding ? kDecoded : kEncoded) {
      Planes planes(2 * params.srcWidth, flat.in);
      EXPECT_EQ(Resample(plain, params, planes), Planes(2 * params.dstWidth, flat.out));
      EXPECT_EQ(planes, Planes(planes.size(), flat.requantised));
    }
  });
}

TEST(QualityResampler, SamplesASineAtTheNewPositions) {
  const auto sine = [](double x) { return 400 * std::sin(0.4 * x); };
  ForEachResampler(1, [&](bool plain, const ResamplerInitParams& params) {
    const int mid = params.decoding ? 512 : 0;
    Planes planes(2 * params.srcWidth);
    for (int x = 0; x < params.srcWidth; ++x) planes[x] = static_cast<int16_t>(mid + std::lround(sine(x)));
    const Planes scaled = Resample(plain, params, planes);
    // Near the ends the filter reads repeated edge samples instead of the sine, so twelve outputs
    // are left out on each side. Widening from 1440 to 1920, output 100 lies at input 75.
    for (int x = 12; x < params.dstWidth - 12; ++x) {
      ASSERT_NEAR(scaled[x], mid + sine(1.0 * x * params.srcWidth / params.dstWidth), 8) << "at " << x;
    }
  });
}

// Ratios other than RR_1280To1920 get the 4:3 filters, so a new entry in kScalings may need a
// branch here.
const FilterDescriptor& FilterOf(const ResamplerInitParams& params) {
  if (params.ratioMode == RR_1280To1920) return params.decoding ? kFilterUp3to2Luma : kFilterDown2to3Luma;
  return params.decoding ? kFilterUp4to3 : kFilterDown3to4;
}

// In floating point, where std::round takes halves away from zero.
int Formula(const ResamplerInitParams& params, const int16_t* line, int width, int output) {
  const FilterDescriptor& filter = FilterOf(params);
  const int mid = params.decoding ? 512 : 0;
  const int phase = output % filter.phases;
  // phaseStart counts in a line with edgeExtension extra samples in front. Taking those off gives
  // the place in the real line, and the clamp below repeats the first or last sample where the
  // filter reaches past an end.
  const int start = output / filter.phases * filter.inputsPerGroup + filter.phaseStart[phase];
  double sum = 0;
  for (int tap = 0; tap < filter.phaseTaps[phase]; ++tap) {
    const int sample = line[std::clamp(start + tap - filter.edgeExtension, 0, width - 1)] - mid;
    const double weight = filter.coefficients[filter.phaseCoefOffset[phase] + tap] / 2048.0;
    // Samples are rounded to units of 4 before they are weighted, so the sum is in those units and
    // is rounded a second time.
    sum += weight * std::round(std::clamp(sample, -508, 507) / 4.0);
  }
  // A rounded sum of 127 gives 508, which is cut to 504 for decoding, making 1016 the highest
  // code, and to 507 for encoding, the one result that is not a multiple of 4.
  return std::clamp(4 * static_cast<int>(std::round(sum)), -508, params.decoding ? 504 : 507) + mid;
}

TEST(QualityResampler, GivesTheFormulaExactlyOnNoise) {
  ForEachResampler(6, [](bool plain, ResamplerInitParams params) {
    const int mid = params.decoding ? 512 : 0;
    // A reach of 520 goes just past the limits of -508 and 507; 32000 nears the ends of int16_t,
    // where 16-bit arithmetic could overflow.
    for (int reach : {520, 32000}) {
      Planes planes = RandomSamples<int16_t>(2 * params.lines * params.srcWidth, mid - reach, mid + reach);
      // The formula needs the samples as they were before Resample changed them.
      const Planes source = planes;
      const Planes scaled = Resample(plain, params, planes);
      ForEachLine(params, source.data(), scaled.data(), [&](auto* src, int width, auto* dst, int count) {
        for (int x = 0; x < count; ++x) ASSERT_EQ(dst[x], Formula(params, src, width, x)) << "at " << x;
      });
      // The second round has lines that end in a partial vector.
      params.srcWidth -= 2 * FilterOf(params).inputsPerGroup;
      params.dstWidth -= 2 * FilterOf(params).phases;
    }
  });
}

// Six lines whose luma tells their number, into a host buffer with rows of 100 bytes and a gap of 1000.
struct PlacedBand {
  PlacedBand(bool plain, uint32_t fieldOrder, bool framePlanar = true, uint8_t* lowBits = nullptr) {
    ResamplerInitParams params = DecodeParams({RR_1440To1920, 24, 32}, 6);
    params.componentType = CT_10Bit_2_8;
    params.rowBytes = 100;
    params.fieldGap = 1000;
    params.fieldOrder = fieldOrder;
    params.framePlanar = framePlanar;
    Planes planes(2 * 6 * 24);
    // Line n is filled with 512 + 4 * n. Multiples of 4 survive the rounding, so LinesAndRows can
    // turn the first sample of a recorded line back into n.
    for (int i = 0; i < 6 * 24; ++i) planes[i] = static_cast<int16_t>(512 + i / 24 * 4);
    const ResampleBand band{1, 4, lowBits, host};
    EXPECT_EQ(MakeResampler(plain, params)->ProcessBand(planes.data(), nullptr, &recorder, &band), kStageOk);
  }

  using Places = std::vector<std::pair<int, ptrdiff_t>>;
  Places LinesAndRows() const {
    Places places;
    for (size_t i = 0; i < recorder.rows.size(); ++i) {
      places.emplace_back((recorder.planes[0][32 * i] - 512) / 4, recorder.rows[i] - host);
    }
    return places;
  }

  uint8_t host[2000] = {};
  LineRecorder<int16_t> recorder{32};
};

TEST(QualityResampler, PlacesLinesByFieldOrder) {
  const struct {
    uint32_t fieldOrder;
    bool framePlanar;
    PlacedBand::Places places;
  } kCases[] = {
      {BFO_Interleaved, true, {{1, 100}, {2, 200}, {3, 300}, {4, 400}}},
      {BFO_Field1First, true, {{1, 1300}, {2, 100}, {3, 1400}, {4, 200}}},
      {BFO_Field2First, true, {{1, 0}, {2, 1400}, {3, 100}, {4, 1500}}},
      {BFO_Field1Only, true, {{2, 100}, {4, 200}}},
      {BFO_Field2Only, true, {{1, 0}, {3, 100}}},
      {BFO_Interleaved, false, {{1, 200}, {2, 400}, {3, 600}, {4, 800}}},
      {BFO_Field1Only, false, {{1, 100}, {2, 200}, {3, 300}, {4, 400}}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(PlacedBand(false, c.fieldOrder, c.framePlanar).LinesAndRows(), c.places) << c.fieldOrder;
  }
}

TEST(QualityResampler, PlacesBothPlanesOfThe8Plus2Layout) {
  // Line 3 is the second row of the second field, which follows 3 * (25 + 100) bytes and the gap.
  const PlacedBand together(false, BFO_Field1First);
  EXPECT_EQ(together.recorder.placements[2].lowBitsLine - together.host, 1375 + 25);
  EXPECT_EQ(together.recorder.placements[2].mainLine - together.host, 1375 + 75 + 100);

  uint8_t lowBits[2000];
  for (bool plain : {true, false}) {
    const PlacedBand apart(plain, BFO_Field1First, true, lowBits);
    // With the planes apart, the start of the second field depends on the class: 1300 is three
    // rows and the gap, and 1625 is a quarter more. Both planes use the same start.
    const int secondField = plain ? 1300 : 1625;
    EXPECT_EQ(apart.recorder.placements[2].lowBitsLine - lowBits, secondField + 25);
    EXPECT_EQ(apart.recorder.placements[2].mainLine - apart.host, secondField + 100);
  }
}

TEST(QualityResampler, ABandEndsAtTheFormattersFirstFailure) {
  Planes planes(2 * 3 * 1440);
  LineRecorder<int16_t> recorder(1920);
  recorder.answer = kStageOddCount;
  uint8_t host[3 * 3840];
  const ResampleBand band{0, 3, nullptr, host};
  const auto resampler = MakeResampler(false, DecodeParams(kScalings[0], 3));
  EXPECT_EQ(resampler->ProcessBand(planes.data(), nullptr, &recorder, &band), kStageOddCount);
  EXPECT_EQ(recorder.rows.size(), 1u);
}

TEST(QualityResampler, RefusesWhatItCannotDo) {
  ResamplerInitParams params = DecodeParams(kScalings[0], 1);
  Planes planes(2 * 1920);
  LineRecorder<int16_t> recorder(1920);
  const ResampleBand band{0, 1};
  COptQualityPolyLine resampler;

  params.ratioMode = 5;
  EXPECT_EQ(resampler.Init(&params), kStageNotSupported);
  // After a failed Init, ProcessBand gives the same refusal until an Init succeeds.
  EXPECT_EQ(resampler.ProcessBand(planes.data(), nullptr, &recorder, &band), kStageNotSupported);

  params.ratioMode = RR_1440To1920;
  EXPECT_EQ(resampler.Init(&params), kStageOk);
  EXPECT_EQ(resampler.ProcessBand(nullptr, nullptr, &recorder, &band), kStageRefused);
  EXPECT_EQ(resampler.ProcessBand(planes.data(), nullptr, nullptr, &band), kStageRefused);
  EXPECT_EQ(resampler.ProcessBand(planes.data(), nullptr, &recorder, nullptr), kStageRefused);

  params.decoding = false;
  resampler.Init(&params);
  // Encoding writes to the second argument, so here it is the null output that is refused.
  EXPECT_EQ(resampler.ProcessBand(planes.data(), nullptr, nullptr, &band), kStageRefused);

  // The output is still null, yet the answer becomes kStageNotSupported: the width is judged
  // before the pointers.
  params.dstWidth = CResampler::kMaxWidth + 8;
  resampler.Init(&params);
  EXPECT_EQ(resampler.ProcessBand(planes.data(), nullptr, &recorder, &band), kStageNotSupported);
  EXPECT_TRUE(recorder.rows.empty());
}

TEST(QualityResampler, OnlyThePlainClassNarrowsByFourAndNeitherWidens) {
  const ResamplerInitParams params = Params({RR_Quad, 8, 32}, false, 1);
  Planes line(32, 100);
  CBaseQualityPolyLine plain;
  COptQualityPolyLine simd;
  plain.Init(&params);
  simd.Init(&params);

  Planes out(8, -1);
  plain.UpsampleLine(line.data(), out.data(), kLumaPlane, &kFilterUpX4, RR_Quad);
  simd.UpsampleLine(line.data(), out.data(), kLumaPlane, &kFilterUpX4, RR_Quad);
  simd.DownsampleLine(line.data(), out.data(), kLumaPlane, &kFilterDownX4, RR_Quad);
  // The plain narrowing has to come last, as it is the one call of the four that writes; up to
  // here the -1 marks must survive.
  EXPECT_EQ(out, Planes(8, -1));
  plain.DownsampleLine(line.data(), out.data(), kLumaPlane, &kFilterDownX4, RR_Quad);
  EXPECT_EQ(out, Planes(8, 100));
}

}  // namespace
}  // namespace da100
