// One stage of a frame's work, shared out among the workers of a pool, each with pipeline objects of its own.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <span>

#include "da100/dv_codes.h"
#include "da100/worker_pool.h"
#include "platform/stage_status.h"

namespace da100 {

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
};

// Hands out items in chunks that start on multiples of `granule`. They shrink as the work runs out: large
// ones keep the workers out of each other's cache lines, and the small last ones let them finish together.
class ChunkQueue {
 public:
  ChunkQueue(int items, int granule, uint32_t workers)
      : items_(items), granule_(granule), parts_(workers <= kInlineThreshold ? 1 : 2 * workers) {}

  // Empty when all have been taken.
  Chunk Take() {
    Chunk chunk{next_, 0};
    do {
      const int share = (items_ - chunk.first) / parts_;
      chunk.end = std::min(chunk.first + std::max(share - share % granule_, granule_), items_);
    } while (!next_.compare_exchange_weak(chunk.first, chunk.end));
    return chunk;
  }

 private:
  const int items_;
  const int granule_;
  const int parts_;
  std::atomic<int> next_ = 0;
};

template <class StageWorker>
class WorkerStage {
 public:
  using Job = typename StageWorker::Job;

  explicit WorkerStage(WorkerPool& pool) : pool_(pool) {}

  // False when memory runs out; the stage is then only fit to be destroyed.
  template <class Setup>
  [[nodiscard]] bool Start(const Setup& setup) {
    workers_.reset(new (std::nothrow) StageWorker[pool_.Workers()]);
    return workers_ &&
           std::ranges::all_of(Workers(), [&](StageWorker& worker) { return worker.context.Create(setup); });
  }

  // Processes `items` items. Whatever it answers, no worker is still at work.
  DVCode Run(const Job& job, int items, int granule) {
    return Run(job, items, granule, [] {});
  }

  // The calling thread does `first`, which must not throw, while the other workers are already at work.
  template <class First>
  DVCode Run(const Job& job, int items, int granule, First first) {
    for (StageWorker& worker : Workers()) {
      if (worker.context.Init(job) != kStageOk) return DV_ERR_MEMORY_ALLOCATION;
    }
    ChunkQueue queue(items, granule, pool_.Workers());
    std::atomic<DVCode> result = DV_OK;
    pool_.Run([&](uint32_t worker) {
      if (worker == kCallingWorker) first();
      for (Chunk chunk = queue.Take(); chunk.first < chunk.end; chunk = queue.Take()) {
        if (const DVCode code = workers_[worker].Process(job, chunk)) result = code;
      }
    });
    return result;
  }

 private:
  std::span<StageWorker> Workers() { return {workers_.get(), pool_.Workers()}; }

  WorkerPool& pool_;
  std::unique_ptr<StageWorker[]> workers_;
};

}  // namespace da100
