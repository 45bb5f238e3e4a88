// The two ways in which a fuzzer notices a fault that does not crash by itself.
#pragma once

#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

namespace da100 {

// Room for one buffer at a time, behind whose end AddressSanitizer allows no access. Allocating each buffer
// anew would cost more than most inputs do.
class ExactBuffer {
 public:
  // The bytes are left as they were.
  std::span<uint8_t> Resize(size_t size, size_t misalignment = 0) {
    uint8_t* const start = room_.get() + misalignment;
    uint8_t* const end = start + size;
    if (end > end_) ASAN_UNPOISON_MEMORY_REGION(end_, end - end_);
    if (end < end_) ASAN_POISON_MEMORY_REGION(end, end_ - end);
    end_ = end;
    return {start, size};
  }

 private:
  static constexpr size_t kRoomBytes = 20 << 20;  // the largest picture has just under 16 MiB

  const std::unique_ptr<uint8_t[]> room_ = std::make_unique<uint8_t[]>(kRoomBytes);
  uint8_t* end_ = room_.get() + kRoomBytes;
};

// Ends the run with a finding.
inline void Require(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "Not so: %s\n", what.c_str());
  std::abort();
}

}  // namespace da100
