// The 128-bit identifier of an interface, a class or an attribute.
#pragma once

#include <array>
#include <cstdint>

namespace da100 {

struct GUID {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  std::array<uint8_t, 8> data4;

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
// The fields add up to 4 + 2 + 2 + 8 bytes, which leaves no room for padding.
static_assert(sizeof(GUID) == 16);

inline constexpr GUID GUID_NULL{};

// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", in upper-case hexadecimal.
using GuidText = char[37];

constexpr GUID ParseGuid(const GuidText& text) {
  // digit is kept between calls, so each call reads on from the last, after skipping a dash. The
  // two digits 1F give 1 * 16 + 15 = 31.
  auto next = [digit = text](int digits) mutable {
    if (*digit == '-') ++digit;
    uint32_t value = 0;
    for (; digits > 0; --digits, ++digit) {
      value = value * 16 + (*digit <= '9' ? *digit - '0' : *digit - 'A' + 10);
    }
    return value;
  };
  // Braces evaluate their initialisers from left to right, which keeps the reads in text order.
  GUID guid{next(8), static_cast<uint16_t>(next(4)), static_cast<uint16_t>(next(4)), {}};
  for (uint8_t& byte : guid.data4) byte = static_cast<uint8_t>(next(2));
  return guid;
}

}  // namespace da100
