// Sixteen pixels in 16-bit lanes: the unit of the SSE2 Y'CbCr code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/yuv/pixel_pair.h"
#include "platform/sse2.h"

namespace da100 {

// Gives the SSE2 readers and writers one working form for sixteen pixels: planar 16-bit lanes,
// with half as many samples in each chroma as in luma. Loads bring lines, block rows or host bytes
// into this form, the scale helpers work on its vectors lane by lane, and the interleaving and
// storing functions return it to host order. The type does not record the scale of its samples, so
// callers carry that along as `kBits`.
struct PixelGroup {
  template <class Function>
  DA100_INLINE PixelGroup Map(Function function) const {
    return {function(leftLuma), function(rightLuma), function(cb), function(cr)};
  }

  __m128i leftLuma, rightLuma, cb, cr;
};

// The same samples in the order of a host row, four pixels to a vector.
struct InterleavedGroup {
  __m128i vectors[4];
};

// Whole vectors are read, 16 luma and 8 of each chroma, whatever the line's real length. A shorter
// rest has to be staged in a full-sized buffer first.
DA100_INLINE PixelGroup LoadGroup(PlanarLine<const uint16_t> line) {
  return {Load(line.y), Load(line.y + 8), Load(line.cb), Load(line.cr)};
}

DA100_INLINE PixelGroup LoadGroup(PlanarLine<const uint8_t> line) {
  // Interleaving with zero puts each byte in the low half of a lane, so 235 stays 235 and the
  // scale is still 8-bit.
  const auto widened = [](const uint8_t* bytes) {
    return _mm_unpacklo_epi8(LoadLow(bytes), _mm_setzero_si128());
  };
  return {widened(line.y), widened(line.y + 8), widened(line.cb), widened(line.cr)};
}

// A reduced block row fills only the group's first `kPixels` pixels.
template <size_t kPixels>
DA100_INLINE PixelGroup LoadGroup(const YuvBlockRow& row) {
  const __m128i left = Load(row.leftLuma), right = Load(row.rightLuma);
  if constexpr (kPixels == kGroupPixels) return {left, right, Load(row.cb), Load(row.cr)};
  // With 8 pixels, lanes 0 to 3 of both halves join. With 4, lanes 0 and 1 of the left half and
  // then of the right make up the first four. The remaining lanes are filler, so the caller must
  // copy out no more than `kPixels` pixels.
  const __m128i luma = kPixels == 8 ? _mm_unpacklo_epi64(left, right) : _mm_unpacklo_epi32(left, right);
  return {luma, luma, Load(row.cb), Load(row.cr)};
}

DA100_INLINE InterleavedGroup Interleave(const PixelGroup& group, bool chromaFirst) {
  // Chroma is paired first, as Cb0 Cr0 Cb1 Cr1, so that zipping it with luma gives Y0 Cb0 Y1 Cr0.
  const __m128i leftChroma = _mm_unpacklo_epi16(group.cb, group.cr);
  const __m128i rightChroma = _mm_unpackhi_epi16(group.cb, group.cr);
  const auto zip = [](__m128i leftA, __m128i leftB, __m128i rightA, __m128i rightB) {
    return InterleavedGroup{{_mm_unpacklo_epi16(leftA, leftB), _mm_unpackhi_epi16(leftA, leftB),
                             _mm_unpacklo_epi16(rightA, rightB), _mm_unpackhi_epi16(rightA, rightB)}};
  };
  return chromaFirst ? zip(leftChroma, group.leftLuma, rightChroma, group.rightLuma)
                     : zip(group.leftLuma, leftChroma, group.rightLuma, rightChroma);
}

DA100_INLINE void StoreInterleaved(uint8_t* to, const InterleavedGroup& group) {
  for (int i = 0; i < 4; ++i) Store(to + 16 * i, group.vectors[i]);
}

// From luma and from chroma in which Cb and Cr alternate.
DA100_INLINE PixelGroup SplitChroma(__m128i leftLuma, __m128i rightLuma, __m128i leftChroma,
                                    __m128i rightChroma) {
  return {leftLuma, rightLuma, EvenLanes16(leftChroma, rightChroma), OddLanes16(leftChroma, rightChroma)};
}

// Undoes Interleave in two steps: even and odd lanes part luma from chroma, then SplitChroma parts
// Cb from Cr in the same way.
DA100_INLINE PixelGroup Deinterleave(const InterleavedGroup& group, bool chromaFirst) {
  const auto& v = group.vectors;
  const __m128i leftEven = EvenLanes16(v[0], v[1]), rightEven = EvenLanes16(v[2], v[3]);
  const __m128i leftOdd = OddLanes16(v[0], v[1]), rightOdd = OddLanes16(v[2], v[3]);
  return chromaFirst ? SplitChroma(leftOdd, rightOdd, leftEven, rightEven)
                     : SplitChroma(leftEven, rightEven, leftOdd, rightOdd);
}

// Stores a group as 32 bytes, with unsigned saturation and then `limit(bytes)`.
template <class Limit>
DA100_INLINE void StoreGroupBytes(uint8_t* to, const PixelGroup& group, bool chromaFirst, Limit limit) {
  // The pack reads lanes as signed, so 300 becomes 255 and -5 becomes 0. Samples must already be
  // at byte scale, and `limit` sees them after this saturation.
  const __m128i luma = limit(_mm_packus_epi16(group.leftLuma, group.rightLuma));
  const __m128i planarChroma = limit(_mm_packus_epi16(group.cb, group.cr));
  // The packed vector holds eight Cb and then eight Cr. Shifting it down by 8 bytes sets each Cr
  // beside its Cb.
  const __m128i chroma = _mm_unpacklo_epi8(planarChroma, _mm_srli_si128(planarChroma, 8));
  const __m128i first = chromaFirst ? chroma : luma, second = chromaFirst ? luma : chroma;
  Store(to, _mm_unpacklo_epi8(first, second));
  Store(to + 16, _mm_unpackhi_epi8(first, second));
}

DA100_INLINE PixelGroup LoadGroupBytes(const uint8_t* from, bool chromaFirst) {
  const __m128i left = Load(from), right = Load(from + 16);
  // The first byte of each pair in memory is the low half of its lane, so the mask keeps it and
  // the shift takes the second, both zero-extended.
  const __m128i leftEven = _mm_and_si128(left, Splat16(0xFF)), leftOdd = _mm_srli_epi16(left, 8);
  const __m128i rightEven = _mm_and_si128(right, Splat16(0xFF)), rightOdd = _mm_srli_epi16(right, 8);
  return chromaFirst ? SplitChroma(leftOdd, rightOdd, leftEven, rightEven)
                     : SplitChroma(leftEven, rightEven, leftOdd, rightOdd);
}

template <int kBits>
DA100_INLINE __m128i ToWords(__m128i samples) {
  return _mm_slli_epi16(samples, kWordBits - kBits);
}

template <int kBits>
DA100_INLINE __m128i ToCodes(__m128i samples) {
  // Going through the word scale serves any `kBits`: the 8-bit 235 becomes 60160 and then 940. The
  // right shift is logical, so words above 32767 do not turn negative.
  return _mm_srli_epi16(ToWords<kBits>(samples), kWordBits - kCodeBits);
}

// The SIMD classes keep off the codes whose top byte is 0 or 255, which serial video reserves.
inline constexpr int kMinVideoByte = 1, kMaxVideoByte = 254;
// These are the codes whose top eight bits run from 1 to 254: 1 * 4 = 4 and 254 * 4 + 3 = 1019.
inline constexpr int kMinVideoCode = 4, kMaxVideoCode = 1019;
// The same range in words: 1 * 256 = 256 and 254 * 256 + 255 = 65279.
inline constexpr int kMinVideoWord = 256, kMaxVideoWord = 65279;

// A limited byte leaves its two low bits clear.
template <int kBits>
DA100_INLINE __m128i ToVideoCodes(__m128i samples) {
  // The upper limit depends on the source: a byte of 255 scales to 1020 and is held to 1016, the
  // code of 254, while a 10-bit 1023 is held to 1019.
  return Clamp16(ToCodes<kBits>(samples), kMinVideoCode,
                 kBits == kByteBits ? ToCode<kByteBits>(kMaxVideoByte) : kMaxVideoCode);
}

}  // namespace da100
