#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace da100 {

// A 16-byte-aligned buffer between guard bytes. The test fails if they have changed when it goes out of
// scope. The buffer starts out filled with the same byte, so that what was left alone can be told.
class GuardedBuffer {
 public:
  static constexpr uint8_t kFill = 0xA5;

  explicit GuardedBuffer(size_t size) : bytes_(size + 2 * kGuardBytes, kFill) {}
  GuardedBuffer(GuardedBuffer&&) = default;
  ~GuardedBuffer() {
    if (bytes_.empty()) return;
    EXPECT_TRUE(IsFill(std::span(bytes_).first(kGuardBytes))) << "written before the buffer";
    EXPECT_TRUE(IsFill(std::span(bytes_).last(kGuardBytes))) << "written past the buffer";
  }

  template <class T = uint8_t>
  T* data() {
    return reinterpret_cast<T*>(bytes_.data() + kGuardBytes);
  }
  template <class T = uint8_t>
  const T* data() const {
    return reinterpret_cast<const T*>(bytes_.data() + kGuardBytes);
  }
  size_t size() const { return bytes_.size() - 2 * kGuardBytes; }
  std::span<const uint8_t> bytes() const { return {data(), size()}; }

  bool Untouched() const { return IsFill(bytes()); }
  static bool IsFill(std::span<const uint8_t> bytes) {
    return std::ranges::all_of(bytes, [](uint8_t byte) { return byte == kFill; });
  }

 private:
  static constexpr size_t kGuardBytes = 4096;
  std::vector<uint8_t> bytes_;
};

}  // namespace da100
