// The host's field orders in sets.
#pragma once

#include <da100/format_codes.h>

#include <bit>

namespace da100 {

// Of two-field standards.
inline constexpr uint32_t kTwoFieldOrders = BFO_Interleaved | BFO_Field1First | BFO_Field2First;
inline constexpr uint32_t kOneFieldOrders = BFO_Field1Only | BFO_Field2Only;
// Of progressive standards.
inline constexpr uint32_t kAllLinesOrders = BFO_Progressive | BFO_EvenLinesFirst | BFO_OddLinesFirst;
inline constexpr uint32_t kAlternateLinesOrders = BFO_EvenLinesOnly | BFO_OddLinesOnly;

constexpr bool IsOneOf(DF_BufferFieldOrder_t order, uint32_t orders) {
  return std::has_single_bit(uint32_t{order}) && (order & orders) != 0;
}

}  // namespace da100
