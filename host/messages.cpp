/*
 * Gathers text under a mutex until Take empties it, formatted text passing through Add as well.
 */
#include "host/messages.h"

#include <cstdio>
#include <utility>

namespace da100 {

void Messages::Add(const char* text) {
  const std::scoped_lock lock(mutex_);
  text_ += text;
}

void Messages::AddFormatted(const char* format, va_list arguments) {
  // Longer output is cut to 1023 characters and a terminator.
  char text[1024];
  std::vsnprintf(text, sizeof text, format, arguments);
  Add(text);
}

std::string Messages::Take() {
  const std::scoped_lock lock(mutex_);
  return std::exchange(text_, {});
}

}  // namespace da100
