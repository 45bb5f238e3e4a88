/*
 * Drives a WorkerStage with jobs whose behaviour each test scripts as a lambda. Run hands the job
 * to the workers, and FollowScript passes their chunks on to the lambda, which counts visits,
 * waits for the other threads or fails on demand. The fixture starts the stage before the pool and
 * repeats its tests with 1, 3 and 64 threads.
 */
#include "da100/worker_stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace da100 {
namespace {

struct ScriptedContext {
  struct Job {
    std::function<StageStatus(Chunk)> process;
    StageStatus init = kStageOk;
  };

  // Succeeds as many times as the counter allows, which lets a test make the creation of a chosen
  // worker fail.
  bool Create(int* creationsLeft) { return (*creationsLeft)-- > 0; }
  StageStatus Init(const Job& job) { return job.init; }
};

StageStatus FollowScript(ScriptedContext&, const ScriptedContext::Job& job, Chunk chunk) {
  return job.process(chunk);
}

using ScriptedWorker = Worker<ScriptedContext, FollowScript>;

class StageOf : public testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    int creations = kMaxWorkers;
    ASSERT_TRUE(stage_.Start(&creations) && pool_.Start());
  }

  // Declared ahead of the stage, which is constructed from it and must be destroyed first.
  WorkerPool pool_{GetParam()};
  WorkerStage<ScriptedWorker> stage_{pool_};
};

TEST_P(StageOf, ProcessesEveryItemOnce) {
  // Neither 270 nor 1081 is a multiple of 4, so the last chunk comes out short: 1081 leaves a
  // single item.
  for (const int items : {1, 270, 1081}) {
    std::vector<int> visits(items);
    const auto visit = [&](Chunk chunk) {
      EXPECT_EQ(chunk.first % 4, 0);
      // The counts need no lock as long as chunks do not overlap. An item handed out twice would
      // show up as 2.
      for (int item = chunk.first; item < chunk.end; ++item) ++visits[item];
      return kStageOk;
    };
    EXPECT_EQ(stage_.Run({visit}, items, 4), DV_OK);
    EXPECT_EQ(visits, std::vector<int>(items, 1));
  }
}

// No worker finishes a chunk before all have one, so this would hang if one were missing.
TEST_P(StageOf, AllWorkersWorkAtOnceAndTheCallingThreadIsOne) {
  std::mutex mutex;
  std::condition_variable arrived;
  std::set<std::thread::id> threads;
  const auto meet = [&](Chunk) {
    std::unique_lock lock(mutex);
    threads.insert(std::this_thread::get_id());
    arrived.notify_all();
    arrived.wait(lock, [&] { return threads.size() >= GetParam(); });
    return kStageOk;
  };
  EXPECT_EQ(stage_.Run({meet}, 1000, 1), DV_OK);
  EXPECT_EQ(threads.size(), GetParam());
  EXPECT_TRUE(threads.contains(std::this_thread::get_id()));
}

TEST_P(StageOf, AFailureEndsItsOwnRunOnlyAndAfterAllWorkersAreDone) {
  constexpr int kItems = 16;
  std::atomic<int> busy = 0;
  const auto failingAt = [&](int item, StageStatus (*fail)()) {
    return [&busy, item, fail](Chunk chunk) {
      if (chunk.first <= item && item < chunk.end) return fail();
      ++busy;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      --busy;
      return kStageOk;
    };
  };
  const auto refuse = [] { return kStageBadLayout; };
  const auto raise = []() -> StageStatus { throw std::runtime_error("fault"); };
  const auto succeed = [](Chunk) { return kStageOk; };

  // The first and the last item, so that a failure comes both while work is left and when hardly
  // any is.
  for (const int item : {0, kItems - 1}) {
    EXPECT_EQ(stage_.Run({failingAt(item, raise)}, kItems, 1), DV_ERR_FATAL_EXCEPTION);
    // Run must not return while a worker is still inside the job, since the job refers to locals
    // of the caller.
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(stage_.Run({succeed}, kItems, 1), DV_OK);
    EXPECT_EQ(stage_.Run({failingAt(item, refuse)}, kItems, 1), DV_ERR_UNSPECIFIED);
  }
  // The status from Init is the one reported, although the job would also throw.
  EXPECT_EQ(stage_.Run({failingAt(0, raise), kStageNoMemory}, kItems, 1), DV_ERR_MEMORY_ALLOCATION);
  EXPECT_EQ(stage_.Run({succeed}, kItems, 1), DV_OK);
}

INSTANTIATE_TEST_SUITE_P(Threads, StageOf, testing::Values(1, 3, 64));

TEST(WorkerStage, DoesNotStartUnlessEveryWorkerHasItsObjects) {
  WorkerPool pool(8);
  WorkerStage<ScriptedWorker> stage(pool);
  // Five of the eight workers can be served, so the sixth creation fails and Start must report it.
  int creations = 5;
  EXPECT_FALSE(stage.Start(&creations));
}

}  // namespace
}  // namespace da100
