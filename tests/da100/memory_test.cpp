// Running out of memory and threads.
#include "da100/engine_fixture.h"
#include "support/failing_allocator.h"

namespace da100 {
namespace {

// Fails the first allocation of `operation`, then the second and so on until it succeeds, and runs `check`
// after each failure. Answers how many allocations were refused.
template <class Operation, class Check>
int FailEachAllocation(Operation operation, Check check) {
  // An operation with three allocations fails three times, succeeds on the fourth run with nothing
  // refused, and gives 3. It has to be repeatable, since it runs again after each failure.
  for (int nth = 1;; ++nth) {
    FailAllocation(nth);
    const DVCode code = operation();
    // Failing stops before `check` runs, so the check itself may allocate.
    const bool refused = StopFailingAllocations();
    if (code != DV_ERR_MEMORY_ALLOCATION || !refused) {
      EXPECT_EQ(code, DV_OK) << "allocation " << nth;
      return refused ? nth : nth - 1;  // MinGW's threads can do without some of theirs
    }
    check();
  }
}

// The cheapest frames that still use both stages.
const HostFormat kQuarter{2402, RGT_SignalStandard, BFO_Field1Only, RES_Quarter};

// A failed Configure may leave either no pipeline or one that works without its threads. The two
// counts at the end prove that both outcomes occurred, so neither branch passes untested.
TEST(Memory, AFailedConfigurationRefusesFramesOrRunsThemInline) {
  const Bytes& frame = SceneFrame(2402);
  TestEngine engine(kQuarter, CO_Decode);
  const Bytes expected = engine.Decode(frame);
  engine->SetDecodeThreads(2);

  int decodedInline = 0;
  const auto refusesOrDecodes = [&] {
    Bytes pixels(expected.size());
    const DVCode code = engine->DecodeFrame(frame.data(), pixels.data());
    // A frame that does run must match the earlier picture exactly; a partly built engine may not
    // give a different one.
    EXPECT_TRUE(code == DV_OK ? pixels == expected : code == DV_ERR_NOT_INITIALIZED);
    decodedInline += code == DV_OK;
  };
  const int allocations =
      FailEachAllocation([&] { return Configure(*engine, kQuarter, CO_Decode); }, refusesOrDecodes);
  EXPECT_GT(decodedInline, 0);
  EXPECT_LT(decodedInline, allocations);
  EXPECT_TRUE(engine.Decode(frame) == expected);
}

// The replacement must be complete before the old pool goes, or a refused allocation would leave
// the engine with neither.
TEST(Memory, AFailedChangeOfThreadsKeepsTheOldPool) {
  const Bytes& frame = SceneFrame(2402);
  TestEngine engine(kQuarter, CO_Decode);
  const Bytes expected = engine.Decode(frame);
  engine->SetDecodeThreads(3);

  const auto stillWorks = [&] {
    EXPECT_EQ(engine->GetDecodeThreads(), 3u);
    EXPECT_TRUE(engine.Decode(frame) == expected);
  };
  EXPECT_GT(FailEachAllocation([&] { return engine->SetDecodeThreads(2); }, stillWorks), 0);
  EXPECT_EQ(engine->GetDecodeThreads(), 2u);
}

TEST(Memory, OnlyTheFirstDecodeAllocatesAndItsFailureIsReported) {
  const HostFormat host{2402, RGT_SignalStandard};
  const Bytes& scene = SceneFrame(2402);
  TestEngine decoder(host, CO_Decode);
  TestEngine encoder(host, CO_Encode);
  decoder->SetDecodeThreads(2);
  encoder->SetEncodeThreads(2);
  // Both buffers are made up front, so that the lambdas below add no allocations of their own and
  // only the codec's are counted.
  Bytes pixels(host.PictureBytes());
  Bytes frame(host.FrameBytes());
  const auto decode = [&] { return decoder->DecodeFrame(scene.data(), pixels.data()); };
  const auto encode = [&] { return encoder->EncodeFrame(frame.data(), pixels.data()); };

  int failedFrames = 0;
  // Ends with the first decode that succeeds; from then on a decode must allocate nothing.
  FailEachAllocation(decode, [&] { ++failedFrames; });
  EXPECT_GT(failedFrames, 0);
  EXPECT_EQ(FailEachAllocation(decode, [] {}), 0);
  // No frame was encoded before this, so even the first encode has to manage with what Configure
  // and the thread setting allocated.
  EXPECT_EQ(FailEachAllocation(encode, [] {}), 0);
}

}  // namespace
}  // namespace da100
