/*
 * Sets, copies and counts bits one at a time, in the same way whether the buffer is owned or the
 * caller's.
 */
#include "da100/bitstream/dormant/bit_string.h"

#include <algorithm>

namespace da100 {

// A negative count owns no bytes but is kept as it is, so SetBit refuses every index and the loops
// do not run.
BitString::BitString(int bitCount)
    : owned_((std::max<int64_t>(bitCount, 0) + 7) / 8), bits_(owned_.data()), bitCount_(bitCount) {}

void BitString::CopyBits(const BitString& other) {
  for (int i = 0; i < bitCount_; ++i) SetBit(other.GetBit(i), i);
}

bool BitString::SetBit(bool value, int index) {
  if (index < 0 || index >= bitCount_) return false;
  uint8_t& byte = bits_[index / 8];
  byte = value ? byte | Mask(index) : byte & ~Mask(index);
  return true;
}

int BitString::CountSetBits() const {
  int count = 0;
  for (int i = 0; i < bitCount_; ++i) count += GetBit(i);
  return count;
}

}  // namespace da100
