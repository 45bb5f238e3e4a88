// The 8 x 8 block, and the orders in which its 64 coefficients are kept.
//
// In natural order the coefficient of horizontal frequency u and vertical frequency v is element 8v + u.
#pragma once

#include <array>
#include <cstdint>

namespace da100 {

constexpr int kBlockSide = 8;
constexpr int kBlockSize = kBlockSide * kBlockSide;
constexpr int kBlocksPerMacroblock = 8;  // Y0 Y1 Y2 Y3 Cr0 Cr1 Cb0 Cb1
constexpr int kFirstCrBlock = 4;
constexpr int kFirstCbBlock = 6;

// A row or a column of a block. For a vector type, one of each in every lane.
template <class T>
using Line = std::array<T, kBlockSide>;

template <class T>
using Block = std::array<T, kBlockSize>;

// Gives, for each natural position, the element at which an order keeps it.
using CoefficientOrder = Block<uint8_t>;

// clang-format off
constexpr CoefficientOrder kZigZagScan = {
     0,  1,  5,  6, 14, 15, 27, 28,
     2,  4,  7, 13, 16, 26, 29, 42,
     3,  8, 12, 17, 25, 30, 41, 43,
     9, 11, 18, 24, 31, 40, 44, 53,
    10, 19, 23, 32, 39, 45, 52, 54,
    20, 22, 33, 38, 46, 51, 55, 60,
    21, 34, 37, 47, 50, 56, 59, 61,
    35, 36, 48, 49, 57, 58, 62, 63,
};
// clang-format on

template <class Rule>
constexpr CoefficientOrder MakeOrder(Rule elementOf) {
  CoefficientOrder order{};
  for (int p = 0; p < kBlockSize; ++p) {
    order[p] = static_cast<uint8_t>(elementOf(p % kBlockSide, p / kBlockSide));
  }
  return order;
}

constexpr int BitReverse3(int n) { return (n & 1) << 2 | (n & 2) | n >> 2; }

constexpr CoefficientOrder kNaturalOrder = MakeOrder([](int u, int v) { return kBlockSide * v + u; });

// Entry i is i with its six bits reversed.
constexpr CoefficientOrder kBitReverse64 =
    MakeOrder([](int u, int v) { return kBlockSide * BitReverse3(u) + BitReverse3(v); });

// Rearranges a table from natural order into `order`.
template <class T>
constexpr Block<T> ToOrder(const CoefficientOrder& order, const Block<T>& natural) {
  Block<T> ordered{};
  for (int p = 0; p < kBlockSize; ++p) ordered[order[p]] = natural[p];
  return ordered;
}

// The reverse: a block kept in `order`, in natural order.
template <class T>
constexpr Block<T> FromOrder(const CoefficientOrder& order, const T* ordered) {
  Block<T> natural{};
  for (int p = 0; p < kBlockSize; ++p) natural[p] = ordered[order[p]];
  return natural;
}

template <class T>
constexpr Line<T> RowOf(const Block<T>& block, int y) {
  Line<T> row{};
  for (int x = 0; x < kBlockSide; ++x) row[x] = block[kBlockSide * y + x];
  return row;
}

template <class T>
constexpr Line<T> ColumnOf(const Block<T>& block, int x) {
  Line<T> column{};
  for (int y = 0; y < kBlockSide; ++y) column[y] = block[kBlockSide * y + x];
  return column;
}

}  // namespace da100
