#include "platform/event.h"

#include <emmintrin.h>

#include <bit>
#include <chrono>

namespace da100 {
namespace {

// Longer than the pause between two stages of a frame, or two frames of an export.
constexpr std::chrono::microseconds kPollingTime(100);

// Polls for a moment before it sleeps: a thread that sleeps loses its core, and may be woken on a busy one.
template <class Condition>
void WaitUntil(Monitor& monitor, Condition holds) {
  const auto deadline = std::chrono::steady_clock::now() + kPollingTime;
  while (std::chrono::steady_clock::now() < deadline) {
    if (holds()) return;
    _mm_pause();
  }
  std::scoped_lock lock(monitor);
  while (!holds()) monitor.Wait();
}

}  // namespace

void AutoResetEvent::Set() {
  {
    std::scoped_lock lock(monitor_);
    signalled_ = true;
  }
  monitor_.NotifyAll();
}

void AutoResetEvent::Wait() {
  WaitUntil(monitor_, [this] { return signalled_.exchange(false); });
}

void ManualResetEvents::Set(unsigned index) {
  {
    std::scoped_lock lock(monitor_);
    signalled_ |= uint64_t{1} << index;
  }
  monitor_.NotifyAll();
}

void ManualResetEvents::ResetAll() { signalled_ = 0; }

void ManualResetEvents::WaitForAll() {
  WaitUntil(monitor_, [this] { return signalled_ == all_; });
}

unsigned ManualResetEvents::WaitForAny() {
  WaitUntil(monitor_, [this] { return signalled_ != 0; });
  return std::countr_zero(signalled_.load());
}

}  // namespace da100
