/*
 * Holds the draft resampler to an integer formula written out tap by tap, on noise and on flat
 * lines, in the plain and the SIMD class. The DraftBand fixture then looks at bands: it keeps
 * parameters, planes, host buffer and recorder together, and a test alters some of them before it
 * calls Process. The recorder takes the formatter's place and notes the rows it is given.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "pipeline/resampler/resampler_fixture.h"

namespace da100 {
namespace {

int Formula(ResampleRatio ratio, const uint8_t* line, int width, int output) {
  struct Phase {
    int newest;
    const DraftTaps& taps;
  };
  // newest is the latest input that a phase reads in the first group, and the seven taps run back
  // from it. At 3:2, output 4 is phase 1 of group 1, so newest is 3 + 2 = 5 and the taps read
  // inputs 5 down to -1, where -1 repeats input 0.
  const Phase kFourToThree[] = {
      {3, kDraftTaps4Phase[2]}, {4, kDraftTaps4Phase[1]}, {5, kDraftTaps4Phase[0]}, {5, kDraftTaps4Phase[3]}};
  const Phase kThreeToTwo[] = {{3, kDraftTaps3Phase[0]}, {3, kDraftTaps3Phase[2]}, {4, kDraftTaps3Phase[1]}};
  const bool threeToTwo = ratio == RR_1280To1920;
  const Phase& phase = threeToTwo ? kThreeToTwo[output % 3] : kFourToThree[output % 4];
  const int newest = phase.newest + (threeToTwo ? output / 3 * 2 : output / 4 * 3);
  // The weights are in units of 1 / 2048, so starting at 1024 makes the shift by 11 round to
  // nearest.
  int sum = 1024;
  for (int k = 0; k < 7; ++k) sum += phase.taps[k] * line[std::clamp(newest - k, 0, width - 1)];
  return std::clamp(sum >> 11, 0, 255);
}

TEST(DraftResampler, GivesTheFormulaExactlyAndKeepsFlatLinesFlat) {
  for (Scaling scaling : kScalings) {
    for (DF_Resolution_t resolution : {RES_Half, RES_Quarter}) {
      for (bool plain : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << scaling.ratio << " / " << resolution << (plain ? " plain" : " SIMD"));
        const ResamplerInitParams params = DecodeParams(scaling, 4, resolution);
        auto planes = RandomSamples<uint8_t>(2 * params.lines * params.srcWidth, 0, 255);
        const auto widened = Widen(plain, params, planes);
        ASSERT_EQ(widened.size(), 2u * params.lines * params.dstWidth);
        ForEachLine(params, planes.data(), widened.data(), [&](auto* src, int width, auto* dst, int count) {
          for (int x = 0; x < count; ++x) ASSERT_EQ(dst[x], Formula(scaling.ratio, src, width, x)) << x;
        });

        // At 255 the upper limit would hide a gain slightly above one; at 254 it shows.
        std::ranges::fill(planes, 254);
        EXPECT_EQ(Widen(plain, params, planes), std::vector<uint8_t>(widened.size(), 254));
      }
    }
  }
}

struct DraftBand : testing::Test {
  StageStatus Process(uint32_t firstLine, uint32_t lineCount) {
    const ResampleBand band{firstLine, lineCount, nullptr, host.data()};
    // Each call makes a new resampler, so a change to params takes effect at the next Process.
    return MakeResampler(false, params)->ProcessBand(planes.data(), nullptr, &recorder, &band);
  }

  ResamplerInitParams params = DecodeParams(kScalings[0], 4, RES_Half);
  std::vector<uint8_t> planes = std::vector<uint8_t>(2 * 4 * 960);
  std::vector<uint8_t> host = std::vector<uint8_t>(4 * 2000);
  LineRecorder<uint8_t> recorder{960};
};

TEST_F(DraftBand, PutsEachLineInItsOwnRowWhateverTheFieldOrder) {
  params.fieldOrder = BFO_Field2Only;
  EXPECT_EQ(Process(1, 2), kStageOk);
  params.rowBytes = 2000;
  EXPECT_EQ(Process(3, 1), kStageOk);
  // A count of -1 in unsigned form succeeds without placing a line, so only three rows are
  // recorded.
  EXPECT_EQ(Process(2, static_cast<uint32_t>(-1)), kStageOk);
  EXPECT_EQ(recorder.rows, (std::vector{&host[1920], &host[2 * 1920], &host[3 * 2000]}));
}

TEST_F(DraftBand, EndsAtTheFormattersFirstFailure) {
  recorder.answer = kStageOddCount;
  EXPECT_EQ(Process(0, 3), kStageOddCount);
  EXPECT_EQ(recorder.rows.size(), 1u);
}

TEST_F(DraftBand, IsRefusedWithoutTapsOrForNarrowing) {
  const ResamplerInitParams sound = params;
  params.ratioMode = RR_Quad;
  EXPECT_EQ(Process(0, 1), kStageNotSupported);
  // Going back to the sound parameters makes each refusal rest on one change alone.
  params = sound;
  params.decoding = false;
  EXPECT_EQ(Process(0, 1), kStageNotSupported);
  params = sound;
  std::swap(params.srcWidth, params.dstWidth);
  EXPECT_EQ(Process(0, 1), kStageNotSupported);
  EXPECT_TRUE(recorder.rows.empty());
}

}  // namespace
}  // namespace da100
