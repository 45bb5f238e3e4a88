// Blocks to transform, and the DCT in double precision to judge the results by.
#pragma once

#include <da100/format_codes.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <vector>

#include "dct/dct_factories.h"
#include "dct/scan_order.h"

namespace da100 {

constexpr FactoryContext kPlain = {.usePlain = true};
constexpr FactoryContext kSimd = {.usePlain = false};
constexpr uint8_t kMacroblockTypes[] = {1, 1, 1, 1, 3, 3, 2, 2};

// Runs a test on a plain class and on its SIMD twin.
class TwinTest : public testing::TestWithParam<bool> {
 protected:
  bool plain() const { return GetParam(); }
  const FactoryContext* context() const { return plain() ? &kPlain : &kSimd; }
};

#define INSTANTIATE_FOR_TWINS(suite)                 \
  INSTANTIATE_TEST_SUITE_P(, suite, testing::Bool(), \
                           [](const auto& twin) { return twin.param ? "Plain" : "Simd"; })

// The orthonormal basis, at a position that need not be whole.
inline double Basis(int frequency, double position) {
  return std::cos((2 * position + 1) * frequency * std::numbers::pi / 16) *
         (frequency ? 0.5 : std::sqrt(0.125));
}

inline Block<double> ExactCoefficients(const Block<int16_t>& samples) {
  Block<double> rows{}, coeffs{};
  for (int p = 0; p < kBlockSize; ++p) {
    for (int x = 0; x < 8; ++x) rows[p] += samples[p / 8 * 8 + x] * Basis(p % 8, x);
  }
  for (int p = 0; p < kBlockSize; ++p) {
    for (int y = 0; y < 8; ++y) coeffs[p] += rows[8 * y + p % 8] * Basis(p / 8, y);
  }
  return coeffs;
}

// The signed sample at (x, y), from the lowest `frequencies` horizontal frequencies.
template <class T>
double ExactSample(const Block<T>& coeffs, double x, int y, int frequencies = 8) {
  Line<double> horizontal{};
  for (int u = 0; u < frequencies; ++u) horizontal[u] = Basis(u, x);
  double sample = 0;
  for (int v = 0; v < 8; ++v) {
    sample += Basis(v, y) * std::inner_product(horizontal.begin(), horizontal.end(), &coeffs[8 * v], 0.0);
  }
  return sample;
}

// Sample x of line y at half width: luma lies between two samples, chroma on the first of them.
template <class T>
double ExactHalfSample(const Block<T>& coeffs, int x, int y, bool luma) {
  return luma ? ExactSample(coeffs, 2 * x + 0.5, y, 4) : ExactSample(coeffs, 2 * x, y);
}

// Where block output keeps that sample, of a block that yields all eight lines.
constexpr int HalfElement(int x, int y) { return y % 2 * 16 + y / 2 * 4 + x; }

// Samples in -limit..limit - 1: the sign pattern of every basis function at full swing, which drives the
// inner values of a transform hardest; then the same at every contrast, with noise.
inline std::vector<Block<int16_t>> TestBlocks(int limit) {
  std::mt19937 random(1);
  const auto upTo = [&](int bound) { return static_cast<int>(random() % (2 * bound + 1)) - bound; };
  std::vector<Block<int16_t>> blocks(8 * kBlockSize);
  for (size_t n = 0; n < blocks.size(); ++n) {
    const bool extreme = n < 2 * kBlockSize;
    const int level = extreme ? 0 : upTo(limit / 2);
    const int swing = extreme ? (n < kBlockSize ? limit : -limit) : upTo(limit / 3);
    const int noise = extreme ? 0 : limit >> random() % 8;
    for (int p = 0; p < kBlockSize; ++p) {
      const int sign = Basis(n % 8, p % 8) * Basis(n / 8 % 8, p / 8) > 0 ? 1 : -1;
      blocks[n][p] = static_cast<int16_t>(std::clamp(level + sign * swing + upTo(noise), -limit, limit - 1));
    }
  }
  return blocks;
}

// Holds a class to its results bit for bit, where a tolerance would let a changed rounding through (FNV-1a).
struct Digest {
  template <class Values>
  void Add(const Values& values) {
    for (const auto x : values) value = (value ^ static_cast<uint16_t>(x)) * 16777619u;
  }

  uint32_t value = 2166136261u;
};

// Coefficients below `limit`, from integers alone, so that a digest is the same with every maths library.
inline Block<int16_t> RandomBlock(std::mt19937& random, int limit) {
  Block<int16_t> block;
  for (int16_t& x : block) x = static_cast<int16_t>(static_cast<int>(random() % (2 * limit)) - limit);
  return block;
}

inline Block<int16_t> TransformOne(CInverseDCT& dct, const Block<int16_t>& coeffs, uint8_t type = kBlockLuma,
                                   bool fieldDCT = false) {
  const uint8_t types[kBlocksPerMacroblock] = {type};
  const IDCTLayoutInfo layout = {.fieldDCT = fieldDCT};
  Block<int16_t> block = coeffs;
  EXPECT_EQ(dct.Transform(block.data(), block.data(), 1, types, &layout), kStageOk);
  return block;
}

inline Block<int16_t> TransformOne(CForwardDCT& dct, Block<int16_t> block) {
  EXPECT_EQ(dct.Transform(block.data(), block.data(), 1, nullptr, nullptr), kStageOk);
  return block;
}

inline Block<int16_t> Only(int element, int16_t value) {
  Block<int16_t> block{};
  block[element] = value;
  return block;
}

inline Block<int16_t> Flat(int value) {
  Block<int16_t> block;
  block.fill(static_cast<int16_t>(value));
  return block;
}

// The first `count` values, `step` apart, in units of `unit`.
inline std::vector<int> Read(const Block<int16_t>& block, int count, int step = 1, int unit = 16) {
  std::vector<int> values;
  for (int n = 0; n < count; ++n) values.push_back(block[n * step] / unit);
  return values;
}

}  // namespace da100
