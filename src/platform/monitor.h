// A lock with a condition to wait on, neither of which can fail. On Windows they are the system's own,
// because MinGW's standard ones allocate at their first use.
#pragma once

#include <condition_variable>
#include <mutex>

namespace da100 {

class Monitor {
 public:
  // For std::scoped_lock.
  void lock();
  void unlock();

  // Gives up the lock while it waits, and may return without a notification.
  void Wait();
  void NotifyAll();

 private:
#ifdef _WIN32
  void* lock_ = nullptr;       // an SRWLOCK
  void* condition_ = nullptr;  // a CONDITION_VARIABLE
#else
  std::mutex lock_;
  std::condition_variable condition_;
#endif
};

}  // namespace da100
