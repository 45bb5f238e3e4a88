// The matrices among which FormatPlanes chooses. The engine does not use them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "formatters/common/color_matrices.h"

namespace da100 {

// As YCbCrToRgbMatrix, with more fraction bits.
struct PlaneMatrix {
  int32_t redCr, greenCb, greenCr, blueCb;
};

inline constexpr int kPlaneMatrixShift = 16;
inline constexpr int kSimdPlaneMatrixShift = 13;

// Luma counts once in each, so those with chroma times 255/224 oversaturate.
inline constexpr std::array<PlaneMatrix, 9> kYCbCrToRGBMatrixTable = {{
    {117504, 13954, 34903, 138453},  // BT.709, chroma times 255/224
    {100904, 12004, 29996, 118896},  // BT.709, 219/224
    {104597, 25675, 53279, 132201},  // BT.601, 255/224
    {104597, 25675, 53279, 132201},  // likewise
    {104448, 24759, 53109, 132798},  // FCC, 255/224
    {104597, 25675, 53279, 132201},  // BT.601, 255/224
    {104597, 25675, 53279, 132201},  // likewise
    {117579, 16907, 35559, 136230},  // SMPTE 240M, 255/224
    {89832, 22048, 45756, 113536},   // BT.601, 219/224
}};

// The SIMD classes cut the factors to fit 16 bits.
inline constexpr auto kYCbCrToRGBMatrixQ13 = [] {
  const auto cut = [](int32_t factor) {
    return static_cast<int16_t>(factor >> (kPlaneMatrixShift - kSimdPlaneMatrixShift));
  };
  std::array<YCbCrToRgbMatrix, kYCbCrToRGBMatrixTable.size()> table{};
  std::ranges::transform(kYCbCrToRGBMatrixTable, table.begin(), [=](const PlaneMatrix& matrix) {
    return YCbCrToRgbMatrix{cut(matrix.redCr), cut(matrix.greenCb), cut(matrix.greenCr), cut(matrix.blueCb)};
  });
  return table;
}();

}  // namespace da100
