// 64 bits of a stream at a time, the first of them at the top of the word.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace da100 {

static_assert(std::endian::native == std::endian::little);

inline constexpr unsigned kWordBits = 64;

inline uint64_t LoadBits(const uint8_t* from) {
  uint64_t word;
  std::memcpy(&word, from, sizeof word);
  return __builtin_bswap64(word);
}

inline void StoreBits(uint8_t* to, uint64_t bits) {
  const uint64_t word = __builtin_bswap64(bits);
  std::memcpy(to, &word, sizeof word);
}

// At least 57 bits from bit `position` on. Reads eight bytes.
inline uint64_t PeekBits(const uint8_t* stream, unsigned position) {
  return LoadBits(stream + position / 8) << position % 8;
}

// All 64 bits from bit `position` on. Reads nine bytes.
inline uint64_t PeekWord(const uint8_t* stream, unsigned position) {
  return PeekBits(stream, position) | stream[position / 8 + 8] << position % 8 >> 8;
}

// A mask of the first 0 to 64 bits.
inline uint64_t FirstBits(int count) {
  static constexpr auto kMasks = [] {
    std::array<uint64_t, 65> masks{};
    for (int i = 1; i <= 64; ++i) masks[i] = ~uint64_t{0} << (64 - i);
    return masks;
  }();
  return kMasks[count];
}

}  // namespace da100
