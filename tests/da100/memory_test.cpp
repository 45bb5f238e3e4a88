// Running out of memory and threads. This program is linked so that every allocation passes __wrap_malloc.
#include <atomic>
#include <cstdlib>
#include <new>

#include "da100/engine_fixture.h"

namespace {

// The allocation that counts this down to 0 fails. Starting a thread allocates, and fails with it.
std::atomic<int> g_countdown = 0;

}  // namespace

extern "C" void* __real_malloc(size_t size);
extern "C" void* __wrap_malloc(size_t size) { return --g_countdown == 0 ? nullptr : __real_malloc(size); }

void* operator new(size_t size, const std::nothrow_t&) noexcept { return __wrap_malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return __wrap_malloc(size); }
void* operator new(size_t size) {
  if (void* block = __wrap_malloc(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }

namespace da100 {
namespace {

// Fails the first allocation of `operation`, then the second and so on, and runs `check` after each failure.
// Answers how many it makes when none fails.
template <class Operation, class Check>
int FailEachAllocation(Operation operation, Check check) {
  for (int nth = 1;; ++nth) {
    g_countdown = nth;
    const DVCode code = operation();
    const bool failed = g_countdown.exchange(0) <= 0;
    EXPECT_EQ(code, failed ? DV_ERR_MEMORY_ALLOCATION : DV_OK) << "allocation " << nth;
    if (!failed) return nth - 1;
    check();
  }
}

// The cheapest frames that still use both stages.
const HostFormat kQuarter{2402, RGT_SignalStandard, BFO_Field1Only, RES_Quarter};

TEST(Memory, AFailedConfigurationRefusesFramesOrRunsThemInline) {
  const Bytes& frame = SceneFrame(2402);
  TestEngine engine(kQuarter, CO_Decode);
  const Bytes expected = engine.Decode(frame);
  engine->SetDecodeThreads(2);

  int decodedInline = 0;
  const int allocations =
      FailEachAllocation([&] { return Configure(*engine, kQuarter, CO_Decode); },
                         [&] {
                           Bytes pixels(expected.size());
                           const DVCode code = engine->DecodeFrame(frame.data(), pixels.data());
                           EXPECT_TRUE(code == DV_OK ? pixels == expected : code == DV_ERR_NOT_INITIALIZED);
                           decodedInline += code == DV_OK;
                         });
  EXPECT_GT(decodedInline, 0);
  EXPECT_LT(decodedInline, allocations);
  EXPECT_TRUE(engine.Decode(frame) == expected);
}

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
  Bytes pixels(host.PictureBytes());
  Bytes frame(host.FrameBytes());
  const auto decode = [&] { return decoder->DecodeFrame(scene.data(), pixels.data()); };
  const auto encode = [&] { return encoder->EncodeFrame(frame.data(), pixels.data()); };

  EXPECT_GT(FailEachAllocation(decode, [] {}), 0);
  EXPECT_EQ(FailEachAllocation(decode, [] {}), 0);
  EXPECT_EQ(FailEachAllocation(encode, [] {}), 0);
}

}  // namespace
}  // namespace da100
