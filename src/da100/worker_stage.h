// One stage of a frame's work, shared out among workers, each with pipeline objects of its own. The calling
// thread is the first worker, which saves waking one and being woken; every other worker has a thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <span>

#include "da100/dv_codes.h"
#include "platform/event.h"
#include "platform/stage_status.h"
#include "platform/thread.h"

namespace da100 {

inline constexpr uint32_t kInlineThreshold = 1;
inline constexpr uint32_t kMaxWorkers = ManualResetEvents::kMaxCount;

// Items `first` up to but excluding `end`: video segments, or lines.
struct Chunk {
  int first;
  int end;
};

// A worker owns a Context, and runs kWork on it:
//   bool Context::Create(setup)                makes its pipeline objects
//   StageStatus Context::Init(job)             readies them for a frame
//   StageStatus kWork(context, job, chunk)     does a chunk of the frame's work
template <class Context, auto kWork>
struct Worker {
  using Job = typename Context::Job;

  DVCode Process(const Job& job, Chunk chunk) {
    try {
      return kWork(context, job, chunk) == kStageOk ? DV_OK : DV_ERR_UNSPECIFIED;
    } catch (...) {
      return DV_ERR_FATAL_EXCEPTION;
    }
  }

  Context context;
  AutoResetEvent start;
  Thread thread;
};

template <class StageWorker>
class WorkerStage {
 public:
  explicit WorkerStage(uint32_t workers) : workerCount_(workers) {}

  ~WorkerStage() {
    if (!workers_) return;
    quit_ = true;
    WakeThreads();
    for (StageWorker& worker : Workers()) worker.thread.Join();
  }

  // False when memory or threads run out; the stage is then only fit to be destroyed.
  template <class Setup>
  [[nodiscard]] bool Start(const Setup& setup) {
    workers_.reset(new (std::nothrow) StageWorker[workerCount_]);
    if (!workers_) return false;
    for (uint32_t index = 0; index < workerCount_; ++index) {
      StageWorker& worker = workers_[index];
      if (!worker.context.Create(setup)) return false;
      if (index != kCaller && !worker.thread.Start([this, index] { Serve(index); })) return false;
    }
    return true;
  }

  // Processes `items` items, in chunks that start on multiples of `granule`. Whatever it answers, no worker
  // is still at work.
  DVCode Run(const typename StageWorker::Job& job, int items, int granule) {
    return Run(job, items, granule, [] {});
  }

  // The calling thread does `first`, which must not throw, while the other workers are already at work.
  template <class First>
  DVCode Run(const typename StageWorker::Job& job, int items, int granule, First first) {
    for (StageWorker& worker : Workers()) {
      if (worker.context.Init(job) != kStageOk) return DV_ERR_MEMORY_ALLOCATION;
    }
    if (workerCount_ <= kInlineThreshold) {
      first();
      return workers_[kCaller].Process(job, {0, items});
    }

    job_ = &job;
    items_ = items;
    granule_ = granule;
    next_ = 0;
    result_ = DV_OK;
    done_.ResetAll();
    WakeThreads();
    first();
    Work(kCaller);
    done_.WaitForAll();
    return result_;
  }

 private:
  static constexpr uint32_t kCaller = 0;

  std::span<StageWorker> Workers() { return {workers_.get(), workerCount_}; }

  void WakeThreads() {
    for (StageWorker& worker : Workers().subspan(kCaller + 1)) worker.start.Set();
  }

  void Serve(uint32_t index) {
    LowerThreadPriority();
    AutoResetEvent& start = workers_[index].start;
    for (start.Wait(); !quit_; start.Wait()) Work(index);
  }

  void Work(uint32_t index) {
    for (Chunk chunk = TakeChunk(); chunk.first < chunk.end; chunk = TakeChunk()) {
      if (const DVCode code = workers_[index].Process(*job_, chunk)) result_ = code;
    }
    done_.Set(index);
  }

  // Chunks shrink as the work runs out: large ones keep the workers out of each other's cache lines, and the
  // small last ones let them finish together.
  Chunk TakeChunk() {
    Chunk chunk{next_, 0};
    do {
      const int share = (items_ - chunk.first) / static_cast<int>(2 * workerCount_);
      chunk.end = std::min(chunk.first + std::max(share - share % granule_, granule_), items_);
    } while (!next_.compare_exchange_weak(chunk.first, chunk.end));
    return chunk;
  }

  const uint32_t workerCount_;
  ManualResetEvents done_{workerCount_};
  std::unique_ptr<StageWorker[]> workers_;

  // Written only while every thread waits for its start event.
  const typename StageWorker::Job* job_ = nullptr;
  int items_ = 0;
  int granule_ = 1;
  bool quit_ = false;

  std::atomic<int> next_ = 0;
  std::atomic<DVCode> result_ = DV_OK;
};

}  // namespace da100
