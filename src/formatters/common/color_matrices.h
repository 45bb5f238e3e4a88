// The matrices between R'G'B' and Y'CbCr, in units of 2^-14. Both keep levels as they are: grey 64 is Y' 64.
// Chroma is centred on zero and spans 224/219 of luma's range.
#pragma once

#include <cstdint>

namespace da100 {

inline constexpr int kMatrixShift = 14;
inline constexpr int kMatrixOne = 1 << kMatrixShift;

struct RgbWeights {
  int16_t red, green, blue;
};

// The luma weights sum to one and the chroma weights to zero.
struct RgbToYCbCrMatrix {
  RgbWeights y, cb, cr;
};

constexpr RgbToYCbCrMatrix RgbToYCbCr(bool matrix601) {
  if (matrix601) return {{4899, 9617, 1868}, {-2828, -5551, 8379}, {8379, -7016, -1363}};
  return {{3483, 11718, 1183}, {-1920, -6459, 8379}, {8379, -7611, -768}};
}

// R' = Y' + redCr Cr, G' = Y' - greenCb Cb - greenCr Cr, B' = Y' + blueCb Cb.
struct YCbCrToRgbMatrix {
  int16_t redCr, greenCb, greenCr, blueCb;
};

constexpr YCbCrToRgbMatrix YCbCrToRgb(bool matrix601) {
  if (matrix601) return {22458, 5512, 11439, 28384};
  return {25226, 3001, 7499, 29724};
}

}  // namespace da100
