// One stage of a frame's work, shared out among workers. Each worker has pipeline objects of its own and a
// thread; a stage with a single worker runs on the calling thread instead.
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

// A Worker has `bool Create(setup)`, which makes its objects, `StageStatus Init(job)`, which readies them for
// a frame, and `StageStatus Process(job, chunk)`.
template <class Worker>
class WorkerStage {
 public:
  // With no threads the stage still has one worker.
  explicit WorkerStage(uint32_t threads) : threads_(threads), workers_(std::max(threads, 1u)) {}

  ~WorkerStage() {
    if (!slots_) return;
    quit_ = true;
    WakeAll();
    for (Slot& slot : Slots()) slot.thread.Join();
  }

  // False when memory or threads run out; the stage is then only fit to be destroyed.
  template <class Setup>
  [[nodiscard]] bool Start(const Setup& setup) {
    slots_.reset(new (std::nothrow) Slot[workers_]);
    if (!slots_) return false;
    for (uint32_t index = 0; index < workers_; ++index) {
      if (!slots_[index].worker.Create(setup)) return false;
      if (index < threads_ && !slots_[index].thread.Start([this, index] { Serve(index); })) return false;
    }
    return true;
  }

  // Processes `items` items, in chunks that start on multiples of `granule`. Whatever it answers, no worker
  // is still at work.
  DVCode Run(const typename Worker::Job& job, int items, int granule) {
    for (Slot& slot : Slots()) {
      if (slot.worker.Init(job) != kStageOk) return DV_ERR_MEMORY_ALLOCATION;
    }
    job_ = &job;
    if (workers_ <= kInlineThreshold) return Process(slots_[0].worker, {0, items});

    items_ = items;
    granule_ = granule;
    next_ = 0;
    result_ = DV_OK;
    done_.ResetAll();
    WakeAll();
    done_.WaitForAll();
    return result_;
  }

 private:
  struct Slot {
    Worker worker;
    AutoResetEvent start;
    Thread thread;
  };

  std::span<Slot> Slots() { return {slots_.get(), workers_}; }

  void WakeAll() {
    for (Slot& slot : Slots()) slot.start.Set();
  }

  void Serve(uint32_t index) {
    LowerThreadPriority();
    Slot& slot = slots_[index];
    for (slot.start.Wait(); !quit_; slot.start.Wait()) {
      for (Chunk chunk = TakeChunk(); chunk.first < chunk.end; chunk = TakeChunk()) {
        if (const DVCode code = Process(slot.worker, chunk)) result_ = code;
      }
      done_.Set(index);
    }
  }

  // Chunks shrink as the work runs out: large ones keep the workers out of each other's cache lines, and the
  // small last ones let them finish together.
  Chunk TakeChunk() {
    Chunk chunk{next_, 0};
    do {
      const int share = (items_ - chunk.first) / static_cast<int>(2 * workers_);
      chunk.end = std::min(chunk.first + std::max(share - share % granule_, granule_), items_);
    } while (!next_.compare_exchange_weak(chunk.first, chunk.end));
    return chunk;
  }

  DVCode Process(Worker& worker, Chunk chunk) {
    try {
      return worker.Process(*job_, chunk) == kStageOk ? DV_OK : DV_ERR_UNSPECIFIED;
    } catch (...) {
      return DV_ERR_FATAL_EXCEPTION;
    }
  }

  const uint32_t threads_;
  const uint32_t workers_;
  ManualResetEvents done_{workers_};
  std::unique_ptr<Slot[]> slots_;

  // Written only while every thread waits for its start event.
  const typename Worker::Job* job_ = nullptr;
  int items_ = 0;
  int granule_ = 1;
  bool quit_ = false;

  std::atomic<int> next_ = 0;
  std::atomic<DVCode> result_ = DV_OK;
};

}  // namespace da100
