// Signals between threads. What a thread wrote before it set an event is visible to one that waited for it.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/monitor.h"

namespace da100 {

// Each Set lets one Wait through; Sets that nobody has waited for yet count as one. Starts out reset.
class AutoResetEvent {
 public:
  void Set();
  void Wait();

 private:
  Monitor monitor_;
  std::atomic<bool> signalled_ = false;
};

// A row of events that are waited for together. Each starts out reset, and stays set until it is reset.
class ManualResetEvents {
 public:
  static constexpr unsigned kMaxCount = 64;

  // `count` is 1 to kMaxCount.
  explicit ManualResetEvents(unsigned count) : all_(~uint64_t{0} >> (kMaxCount - count)) {}

  void Set(unsigned index);
  void ResetAll();

  void WaitForAll();
  // Answers the lowest index that is set. The engine does not use it.
  unsigned WaitForAny();

 private:
  const uint64_t all_;
  Monitor monitor_;
  std::atomic<uint64_t> signalled_ = 0;
};

}  // namespace da100
