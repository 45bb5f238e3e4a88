#include "platform/event.h"

#include <bit>

namespace da100 {

void AutoResetEvent::Set() {
  {
    std::scoped_lock lock(mutex_);
    signalled_ = true;
  }
  changed_.notify_one();
}

void AutoResetEvent::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return signalled_; });
  signalled_ = false;
}

void ManualResetEvents::Set(unsigned index) {
  {
    std::scoped_lock lock(mutex_);
    signalled_ |= uint64_t{1} << index;
  }
  changed_.notify_all();
}

void ManualResetEvents::ResetAll() {
  std::scoped_lock lock(mutex_);
  signalled_ = 0;
}

void ManualResetEvents::WaitForAll() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return signalled_ == all_; });
}

unsigned ManualResetEvents::WaitForAny() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return signalled_ != 0; });
  return std::countr_zero(signalled_);
}

}  // namespace da100
