// The texts that one of the host's receivers was given, from any thread.
#pragma once

#include <cstdarg>
#include <mutex>
#include <string>

namespace da100 {

class Messages {
 public:
  void Add(const char* text);
  void AddFormatted(const char* format, va_list arguments);

  // All that came since the last call, run together.
  std::string Take();

 private:
  std::mutex mutex_;
  std::string text_;
};

}  // namespace da100
