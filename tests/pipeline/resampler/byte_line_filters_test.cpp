/*
 * Runs the byte filters of the quality and draft resamplers on short lines whose results are known
 * numbers. Filter does the common work: it puts a line through the plain and the SIMD class,
 * demands equal bytes and returns them. Further tests tie the byte path to the ten-bit one and
 * check how draft reduction steps through chroma.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pipeline/resampler/draft_resampler.h"
#include "pipeline/resampler/quality_resampler.h"
#include "pipeline/resampler/resampler_fixture.h"
#include "support/guarded_buffer.h"

namespace da100 {
namespace {

using Bytes = std::vector<uint8_t>;

// Runs operation(resampler, src, dst) on a luma line; both classes must write the same `outputs` bytes.
template <class Operation>
Bytes Filter(const Bytes& line, size_t outputs, Operation operation) {
  // The width comes from the line itself. Each operation names its own filter, so the ratio given
  // here need not match it.
  const ResamplerInitParams params = DecodeParams({RR_1440To1920, static_cast<int>(line.size()), 0}, 1);
  const auto run = [&](CBaseQualityPolyLine&& resampler) {
    GuardedBuffer out(outputs);
    resampler.Init(&params);
    EXPECT_EQ(operation(resampler, line.data(), out.data()), kStageOk);
    return Bytes(out.data(), out.data() + outputs);
  };
  const Bytes plain = run(CBaseQualityPolyLine());
  EXPECT_EQ(run(COptQualityPolyLine()), plain);
  return plain;
}

TEST(ByteLineFilters, HalveAndDoubleALine) {
  // Seven samples give four outputs, which lie at inputs 0, 2, 4 and 6, so the 200 at input 3 is
  // shared by the second and third.
  EXPECT_EQ(Filter({0, 0, 0, 200, 0, 0, 100}, 4,
                   [](auto& r, auto* src, auto* dst) { return r.Decimate2(src, dst, kLumaPlane); }),
            (Bytes{1, 49, 57, 68}));
  // The outputs lie at inputs 0, 0.5, 1 and 1.5. Those that fall on an input are smoothed too: 22
  // instead of 0, and 233 instead of 255.
  EXPECT_EQ(
      Filter({0, 255}, 4, [](auto& r, auto* src, auto* dst) { return r.Interpolate2(src, dst, kLumaPlane); }),
      (Bytes{22, 128, 233, 255}));
}

TEST(ByteLineFilters, QuarterAndQuadrupleALine) {
  EXPECT_EQ(Filter({0, 0, 0, 0, 0, 200, 0, 0}, 2,
                   [](auto& r, auto* src, auto* dst) {
                     return r.ResampleLine8Plain(src, dst, kLumaPlane, &kFilterDownX4);
                   }),
            (Bytes{5, 29}));

  const auto stuffed = [](auto& r, auto* src, auto* dst) {
    return r.ResampleLine8Stuffed(src, dst, kLumaPlane, &kFilterUpX4);
  };
  // The peak of 204 lies above both inputs, which takes negative weights; the flat line after it
  // shows that the gain is still one.
  EXPECT_EQ(Filter({100, 200}, 8, stuffed), (Bytes{104, 124, 150, 176, 196, 204, 204, 202}));
  EXPECT_EQ(Filter(Bytes(1920, 77), 4 * 1920, stuffed), Bytes(4 * 1920, 77));
}

TEST(ByteLineFilters, BiasedLineLimitsItsInput) {
  const auto biased = [](auto& r, auto* src, auto* dst) {
    return r.ResampleLine8Biased(src, dst, kLumaPlane, &kFilterDown3to4, RR_1440To1920);
  };
  EXPECT_EQ(Filter({128, 128, 128, 128, 128, 28, 128, 128}, 6, biased), (Bytes{130, 124, 136, 106, 60, 141}));
  // The limit on the input shows in a line of zeros, which comes back as ones.
  EXPECT_EQ(Filter(Bytes(4, 0), 3, biased), Bytes(3, 1));

  const ResamplerInitParams params = DecodeParams({RR_Quad, 4, 16}, 1);
  COptQualityPolyLine simd;
  simd.Init(&params);
  GuardedBuffer out(16);
  // For RR_Quad the SIMD class must leave the output alone in both operations.
  simd.ResampleLine8Biased(Bytes(4).data(), out.data(), kLumaPlane, &kFilterDownX4, RR_Quad);
  simd.ResampleLine8(Bytes(4).data(), out.data(), kLumaPlane, &kFilterUpX4, RR_Quad);
  EXPECT_TRUE(out.Untouched());
}

TEST(ByteLineFilters, ResampleLine8AgreesWithTheTenBitPath) {
  const Bytes line = RandomSamples<uint8_t>(1440, 0, 255);
  const Bytes widened = Filter(line, 1920, [](auto& r, auto* src, auto* dst) {
    return r.ResampleLine8(src, dst, kLumaPlane, &kFilterUp4to3, RR_1440To1920);
  });
  std::vector<int16_t> planes(2 * 1440);
  // The ten-bit path works in steps of 4, so bytes scaled by 4 lose nothing in it and the results
  // can be compared exactly. The second half of planes is chroma, which stays zero and is not
  // compared.
  for (int x = 0; x < 1440; ++x) planes[x] = static_cast<int16_t>(4 * line[x]);
  const auto codes = Widen(false, DecodeParams(kScalings[0], 1), planes);
  for (int x = 0; x < 1920; ++x) ASSERT_EQ(4 * widened[x], codes[x]) << x;
}

TEST(ByteLineFilters, DraftReductionReadsEveryOtherByteOfChroma) {
  for (ResamplePlane plane : {kLumaPlane, kCbPlane}) {
    const int step = plane == kLumaPlane ? 1 : 2;
    Bytes line(1441);
    // For chroma the two samples sit at bytes 2 and 18, with zeros in the bytes to be skipped.
    // Both planes expect the same output, which would change if those bytes were read as samples.
    line[1 * step] = line[9 * step] = 200;
    GuardedBuffer out(960 / step);
    COptiDraftPolyLine().FilterLineDraftOpt(line.data(), out.data(), plane);
    Bytes expected{146, 5, 0, 0, 0, 49, 49};
    expected.resize(out.size());
    EXPECT_EQ(Bytes(out.data(), out.data() + out.size()), expected);
  }
}

}  // namespace
}  // namespace da100
