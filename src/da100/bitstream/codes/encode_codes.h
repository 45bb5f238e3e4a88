// The code that the encoders write for a run of zeros and the coefficient that ends it.
#pragma once

#include <array>
#include <cstdint>

#include "da100/bitstream/codes/vlc_codes.h"

namespace da100 {

inline constexpr int kMaxRun = 62;
inline constexpr int kMaxPairBits = 29;  // a run escape and an amplitude escape

inline constexpr int kPairRunShift = 8;
constexpr int PairIndex(int run, int magnitude) { return run << kPairRunShift | magnitude; }

template <class T>
using PairTable = std::array<T, PairIndex(kMaxRun, kMaxAmplitude) + 1>;

// The last bit of a word is the sign, 0 here. Amplitude 0 has no bits.
extern const PairTable<uint8_t> kEncodeCodeLengths;
extern const PairTable<uint32_t> kEncodeCodeWords;

// The length in the low half, and a floor under it in the high half, so that one addition sums both.
//
// A block can grow longer as its amplitudes shrink, because one that vanishes joins two runs. The sum of its
// floors cannot: the floor of a pair is the length of its amplitude alone plus a charge for its run, and the
// joined run is never charged more than its two parts and the three bits of the lost code. So the floors at
// one step are a lower bound on the bits at every step that leaves amplitudes at least as large.
inline constexpr int kFloorShift = 16;
extern const PairTable<uint32_t> kPairCosts;
inline int PairFloor(int pair) { return kPairCosts[pair] >> kFloorShift; }

}  // namespace da100
