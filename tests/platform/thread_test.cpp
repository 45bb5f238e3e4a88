/*
 * Runs real threads against the two event types: a strict back-and-forth for AutoResetEvent, and
 * waits for one or all of a numbered set for ManualResetEvents. The data that the threads share is
 * plain, so the events also have to order the access to it.
 */
#include "platform/thread.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "platform/event.h"

namespace da100 {
namespace {

TEST(AutoResetEvent, LetsOneWaitThroughForEachSet) {
  constexpr int kRounds = 200;
  AutoResetEvent ping, pong;
  int count = 0;
  Thread thread;
  ASSERT_TRUE(thread.Start([&] {
    for (int round = 0; round < kRounds; ++round) {
      ping.Wait();
      // ping and pong let only one thread at a time touch count.
      ++count;
      pong.Set();
    }
  }));
  for (int round = 1; round <= kRounds; ++round) {
    ping.Set();
    pong.Wait();
    EXPECT_EQ(count, round);
  }
}

TEST(ManualResetEvents, WaitForAnyNamesTheLowestAndLeavesItSet) {
  ManualResetEvents events(64);
  events.Set(63);
  events.Set(5);
  EXPECT_EQ(events.WaitForAny(), 5u);
  EXPECT_EQ(events.WaitForAny(), 5u);

  events.ResetAll();
  Thread thread;
  ASSERT_TRUE(thread.Start([&] { events.Set(40); }));
  EXPECT_EQ(events.WaitForAny(), 40u);
}

TEST(ManualResetEvents, WaitForAllOutlastsTheSlowestThread) {
  ManualResetEvents events(3);
  std::array<bool, 3> finished{};
  std::array<Thread, 3> threads;
  for (unsigned i = 0; i < threads.size(); ++i) {
    ASSERT_TRUE(threads[i].Start([&, i] {
      // Delays of 0, 10 and 20 ms make thread 2 the last, so a wait that ends early finds a false
      // entry.
      std::this_thread::sleep_for(std::chrono::milliseconds(10 * i));
      finished[i] = true;
      events.Set(i);
    }));
  }
  events.WaitForAll();
  EXPECT_EQ(finished, (std::array{true, true, true}));
}

}  // namespace
}  // namespace da100
