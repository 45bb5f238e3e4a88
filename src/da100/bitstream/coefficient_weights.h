// How coarsely each frequency is coded: the encoder divides a coefficient by its weight, and the inverse
// transform multiplies it back.
#pragma once

#include <array>
#include <cstdint>

namespace da100 {

struct BlockWeights {
  std::array<uint16_t, 64> luma;
  std::array<uint16_t, 64> chroma;
};

struct InverseWeights {
  BlockWeights natural;  // indexed by 8 x row + column, for the plain transforms
  BlockWeights scan;     // in scan order, for the SIMD transforms
};

extern const InverseWeights kIDCTWeights2400;
extern const InverseWeights kIDCTWeights720;
inline constexpr const InverseWeights& kIDCTWeights2401 = kIDCTWeights2400;

// 2^20 / the inverse weight, in natural order. `kFullWeight` stands for 65536.
inline constexpr int kForwardWeightShift = 20;
inline constexpr uint16_t kFullWeight = 65535;
extern const BlockWeights kForwardWeights1080;
extern const BlockWeights kForwardWeights720;

}  // namespace da100
