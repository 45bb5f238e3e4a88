// The threads of one driver, which serve each of its stages in turn. The calling thread is the first worker,
// so a pool of one has no thread at all.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/event.h"
#include "platform/thread.h"

namespace da100 {

inline constexpr uint32_t kInlineThreshold = 1;
inline constexpr uint32_t kMaxWorkers = ManualResetEvents::kMaxCount;
inline constexpr uint32_t kCallingWorker = 0;

class WorkerPool {
 public:
  explicit WorkerPool(uint32_t workers) : workers_(workers) {}
  ~WorkerPool();

  // False when memory or threads run out; the pool is then only fit to be destroyed.
  [[nodiscard]] bool Start();

  uint32_t Workers() const { return workers_; }

  // Has every worker call `task(worker)`, which must not throw, and returns when all have done so.
  template <class Task>
  void Run(const Task& task) {
    Run(&task, [](const void* erased, uint32_t worker) { (*static_cast<const Task*>(erased))(worker); });
  }

 private:
  using Invoke = void (*)(const void* task, uint32_t worker);

  struct Seat {
    AutoResetEvent start;
    Thread thread;
  };

  void Run(const void* task, Invoke invoke);
  void WakeThreads();
  void Serve(uint32_t worker);
  void Work(uint32_t worker);

  const uint32_t workers_;
  ManualResetEvents done_{workers_};
  std::unique_ptr<Seat[]> seats_;

  // Written only while every thread waits for its start event.
  const void* task_ = nullptr;
  Invoke invoke_ = nullptr;
  bool quit_ = false;
};

}  // namespace da100
