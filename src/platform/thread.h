// A thread whose start reports failure instead of throwing, and that is always joined.
#pragma once

#include <exception>
#include <thread>
#include <utility>

namespace da100 {

class Thread {
 public:
  ~Thread() { Join(); }

  // False when the system has no thread or no memory to spare.
  template <class Body>
  [[nodiscard]] bool Start(Body body) {
    try {
      thread_ = std::thread(std::move(body));
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  // Waits for the body to return. Does nothing if none was started.
  void Join() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

// Puts the calling thread one step below normal priority, where the system allows it.
void LowerThreadPriority();

}  // namespace da100
