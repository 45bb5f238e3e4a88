/*
 * Run publishes a task, wakes the threads, does the calling thread's share and then waits until
 * every worker has reported.
 */
#include "da100/worker_pool.h"

#include <new>

namespace da100 {

WorkerPool::~WorkerPool() {
  if (!seats_) return;
  // Set before the wake-up, so that Serve finds it true when its wait ends.
  quit_ = true;
  WakeThreads();
  for (uint32_t worker = kCallingWorker + 1; worker < workers_; ++worker) seats_[worker].thread.Join();
}

bool WorkerPool::Start() {
  seats_.reset(new (std::nothrow) Seat[workers_]);
  if (!seats_) return false;
  for (uint32_t worker = kCallingWorker + 1; worker < workers_; ++worker) {
    if (!seats_[worker].thread.Start([this, worker] { Serve(worker); })) return false;
  }
  return true;
}

void WorkerPool::Run(const void* task, Invoke invoke) {
  if (workers_ <= kInlineThreshold) return invoke(task, kCallingWorker);
  task_ = task;
  invoke_ = invoke;
  // Must come before the wake-up, or the signal of a quick worker could be wiped and the wait
  // below would not end.
  done_.ResetAll();
  WakeThreads();
  Work(kCallingWorker);
  done_.WaitForAll();
}

void WorkerPool::WakeThreads() {
  for (uint32_t worker = kCallingWorker + 1; worker < workers_; ++worker) seats_[worker].start.Set();
}

void WorkerPool::Serve(uint32_t worker) {
  LowerThreadPriority();
  AutoResetEvent& start = seats_[worker].start;
  for (start.Wait(); !quit_; start.Wait()) Work(worker);
}

void WorkerPool::Work(uint32_t worker) {
  invoke_(task_, worker);
  done_.Set(worker);
}

}  // namespace da100
