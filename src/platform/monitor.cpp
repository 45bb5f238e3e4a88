/*
 * Forwards each step to the system's lock and condition. The caller of Wait must hold the lock,
 * holds it again afterwards, and has to recheck its condition in a loop.
 */
#include "platform/monitor.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace da100 {

#ifdef _WIN32

void Monitor::lock() { AcquireSRWLockExclusive(reinterpret_cast<SRWLOCK*>(&lock_)); }
void Monitor::unlock() { ReleaseSRWLockExclusive(reinterpret_cast<SRWLOCK*>(&lock_)); }

void Monitor::Wait() {
  SleepConditionVariableSRW(reinterpret_cast<CONDITION_VARIABLE*>(&condition_),
                            reinterpret_cast<SRWLOCK*>(&lock_), INFINITE, 0);
}

void Monitor::NotifyAll() { WakeAllConditionVariable(reinterpret_cast<CONDITION_VARIABLE*>(&condition_)); }

#else

void Monitor::lock() { lock_.lock(); }
void Monitor::unlock() { lock_.unlock(); }

void Monitor::Wait() {
  // Adopts the lock that the caller already holds; locking it again would be undefined.
  std::unique_lock held(lock_, std::adopt_lock);
  condition_.wait(held);
  // Without this, the destructor would unlock what the caller still counts as held.
  held.release();
}

void Monitor::NotifyAll() { condition_.notify_all(); }

#endif

}  // namespace da100
