/*
 * Computes the common reflected CRC-32, as zlib does, one bit at a time; empty input gives 0.
 */
#pragma once

#include <cstdint>
#include <span>

namespace da100 {

inline uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t crc = ~0u;
  for (const uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
  }
  return ~crc;
}

}  // namespace da100
