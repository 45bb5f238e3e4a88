#include "platform/event.h"

#include <bit>

namespace da100 {

void AutoResetEvent::Set() {
  {
    std::scoped_lock lock(monitor_);
    signalled_ = true;
  }
  monitor_.NotifyAll();
}

void AutoResetEvent::Wait() {
  std::scoped_lock lock(monitor_);
  while (!signalled_) monitor_.Wait();
  signalled_ = false;
}

void ManualResetEvents::Set(unsigned index) {
  {
    std::scoped_lock lock(monitor_);
    signalled_ |= uint64_t{1} << index;
  }
  monitor_.NotifyAll();
}

void ManualResetEvents::ResetAll() {
  std::scoped_lock lock(monitor_);
  signalled_ = 0;
}

void ManualResetEvents::WaitForAll() {
  std::scoped_lock lock(monitor_);
  while (signalled_ != all_) monitor_.Wait();
}

unsigned ManualResetEvents::WaitForAny() {
  std::scoped_lock lock(monitor_);
  while (signalled_ == 0) monitor_.Wait();
  return std::countr_zero(signalled_);
}

}  // namespace da100
