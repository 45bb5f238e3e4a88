// The scales on which samples pass through a formatter, as the bits of a full-scale sample.
#pragma once

namespace da100 {

inline constexpr int kByteBits = 8;    // reduced-resolution lines, planes
inline constexpr int kCodeBits = 10;   // full-resolution lines
inline constexpr int kBlockBits = 14;  // macroblocks
inline constexpr int kWordBits = 16;

inline constexpr int kMaxCode = (1 << kCodeBits) - 1;

// The middle of a scale, where chroma is neutral.
inline constexpr int kMidByte = 1 << (kByteBits - 1);
inline constexpr int kMidCode = 1 << (kCodeBits - 1);

}  // namespace da100
