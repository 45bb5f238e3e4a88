// A fixed number of bits, the first at the top of the first byte. The engine does not use it.
#pragma once

#include <cstdint>
#include <vector>

namespace da100 {

class BitString {
 public:
  // Owns `bitCount` zeros.
  explicit BitString(int bitCount);
  // Wraps the caller's buffer.
  BitString(uint8_t* buffer, int byteCount) : bits_(buffer), bitCount_(8 * byteCount) {}
  // A copy always owns its bits.
  BitString(const BitString& other) : BitString(other.bitCount_) { CopyBits(other); }
  BitString& operator=(const BitString&) = delete;

  // `other` must be at least as long.
  void CopyBits(const BitString& other);

  // False for an index outside the string.
  bool SetBit(bool value, int index);
  bool GetBit(int index) const { return (bits_[index / 8] & Mask(index)) != 0; }

  int CountSetBits() const;
  int GetBitCount() const { return bitCount_; }

 private:
  static int Mask(int index) { return 0x80 >> index % 8; }

  std::vector<uint8_t> owned_;
  uint8_t* bits_;
  int bitCount_;
};

}  // namespace da100
