// The orders of the components of an R'G'B' host pixel.
#pragma once

#include <cstddef>
#include <optional>

#include "pipeline/formatter_info.h"

namespace da100 {

// Where each component lies in a pixel. A pixel of three components ends before its alpha.
struct PixelOrder {
  size_t components;
  size_t alpha, red, green, blue;
};

inline constexpr PixelOrder kArgb{4, 0, 1, 2, 3};
inline constexpr PixelOrder kBgra{4, 3, 2, 1, 0};
inline constexpr PixelOrder kRgb{3, 3, 0, 1, 2};
inline constexpr PixelOrder kBgr{3, 3, 2, 1, 0};

constexpr bool IsArgbOrBgra(DF_ColorComponentOrder_t order) { return order == CCO_ARGB || order == CCO_BGRA; }

// The operations differ in what they take for any other order.
constexpr PixelOrder PixelOrderOr(DF_ColorComponentOrder_t order, PixelOrder fallback) {
  return order == CCO_ARGB ? kArgb : order == CCO_BGRA ? kBgra : fallback;
}

constexpr std::optional<PixelOrder> RgbCodedPixelOrder(DF_ColorComponentOrder_t order) {
  switch (order) {
    case CCO_ARGB: return kArgb;
    case CCO_BGRA: return kBgra;
    case CCO_RGB: return kRgb;
    case CCO_BGR: return kBgr;
    default: return std::nullopt;
  }
}

// The chroma structure that R'G'B'-coded macroblocks have with such pixels.
constexpr ChromaStructure RgbCodedStructure(PixelOrder order) {
  return order.components == 3 ? kRgbThreeComponents : kRgbFourComponents;
}

}  // namespace da100
