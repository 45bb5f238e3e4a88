// The SSE2 writer of v210. A vector of four words holds six pixels, so a group does not make whole vectors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "formatters/common/yuv/writers.h"
#include "formatters/yuv10packed/v210_pixels.h"

namespace da100 {

// The codes of one or more groups, in the order of a v210 row.
template <size_t kGroups>
struct V210Codes {
  template <int kBits>
  DA100_INLINE void Set(size_t index, const PixelGroup& group) {
    groups[index] = Interleave(group.Map(ToCodes<kBits>), /*chromaFirst=*/true);
  }

  template <size_t kIndex>
  DA100_INLINE uint32_t Code() const {
    return _mm_extract_epi16(Vector<kIndex / 8>(), kIndex % 8);
  }

  // The four words that codes kFirst to kFirst + 11 make. With the codes as pairs p0..p5, each word takes
  // its low slots from one pair and its high slots from the next: p0 p1, p1 p2, p3 p4, p4 p5.
  template <size_t kFirst>
  DA100_INLINE __m128i Words() const {
    constexpr int16_t kSlot = 1 << kCodeBits;
    const __m128i first = Window<kFirst>(), last = Window<kFirst + 4>();
    const __m128i low =
        _mm_madd_epi16(Pick32<0, 1, 1, 2>(first, last), _mm_setr_epi16(1, kSlot, 0, 1, 1, kSlot, 0, 1));
    const __m128i high = _mm_madd_epi16(Pick32<1, 2, 2, 3>(first, last),
                                        _mm_setr_epi16(kSlot, 0, 1, kSlot, kSlot, 0, 1, kSlot));
    return _mm_or_si128(low, _mm_slli_epi32(high, kCodeBits));
  }

  InterleavedGroup groups[kGroups];

 private:
  template <size_t kIndex>
  DA100_INLINE __m128i Vector() const {
    if constexpr (kIndex < 4 * kGroups) return groups[kIndex / 4].vectors[kIndex % 4];
    return _mm_setzero_si128();
  }

  // Eight codes from kFirst on.
  template <size_t kFirst>
  DA100_INLINE __m128i Window() const {
    constexpr int kSkipped = kFirst % 8;
    const __m128i a = Vector<kFirst / 8>(), b = Vector<kFirst / 8 + 1>();
    if constexpr (kSkipped == 0) return a;
    if constexpr (kSkipped == 4) return Pick32<2, 3, 0, 1>(a, b);
    return _mm_or_si128(_mm_srli_si128(a, 2 * kSkipped), _mm_slli_si128(b, 16 - 2 * kSkipped));
  }
};

struct V210Sse2Writer {
  using Encoding = V210Encoding;
  using Target = Encoding::Target;
  static constexpr bool kSimd = true;

  // `to` is the start of a word.
  template <int kBits, class Sample>
  static void WriteLine(PlanarLine<Sample> line, size_t pixels, Target to) {
    constexpr size_t kGroups = 3, kStep = kGroups * kGroupPixels, kVectors = 8;
    for (; pixels >= kStep; pixels -= kStep, line = line + kStep, to.word += Target::UsedBytes(kStep)) {
      V210Codes<kGroups> codes;
      for (size_t i = 0; i < kGroups; ++i) codes.Set<kBits>(i, LoadGroup(line + i * kGroupPixels));
      StoreWords(to.word, codes, std::make_index_sequence<kVectors>());
    }
    PlainWriter<Encoding>::WriteLine<kBits>(line, pixels, to);
  }

  // Macroblocks reach v210 at full resolution only.
  template <size_t>
  DA100_INLINE static void WriteBlockRow(const YuvBlockRow& row, Target to) {
    V210Codes<1> codes;
    codes.Set<kBlockBits>(0, LoadGroup<kGroupPixels>(row));
    switch (to.slot) {
      case 0: return WriteGroup<0>(codes, to.word);
      case 1: return WriteGroup<1>(codes, to.word);
      default: return WriteGroup<2>(codes, to.word);
    }
  }

 private:
  template <size_t kGroups, size_t... kVectors>
  DA100_INLINE static void StoreWords(uint8_t* to, const V210Codes<kGroups>& codes,
                                      std::index_sequence<kVectors...>) {
    (Store(to + 16 * kVectors, codes.template Words<12 * kVectors>()), ...);
  }

  // Of a group's 32 codes, 30 make ten whole words. `kHead` codes go to the left neighbour's last word, and
  // `kTail` to the right neighbour's first.
  template <size_t kFirstSlot>
  DA100_INLINE static void WriteGroup(const V210Codes<1>& codes, uint8_t* to) {
    constexpr size_t kHead = (kV210Slots - kFirstSlot) % kV210Slots, kTail = 2 - kHead;
    uint8_t* const whole = kHead > 0 ? to + kV210WordBytes : to;
    Store(whole, codes.Words<kHead>());
    Store(whole + 16, codes.Words<kHead + 12>());
    StoreLow(whole + 32, codes.Words<kHead + 24>());

    const uint32_t firstTwo = codes.Code<0>() | codes.Code<1>() << kCodeBits;
    const uint32_t lastTwo = codes.Code<30>() | codes.Code<31>() << kCodeBits;
    if constexpr (kHead > 0) {
      MergeV210Head(to, kFirstSlot, (firstTwo & V210SlotMask(kHead)) << kCodeBits * kFirstSlot);
    }
    if constexpr (kTail > 0) MergeV210Tail(whole + 10 * kV210WordBytes, kTail, lastTwo >> kCodeBits * kHead);
  }
};

}  // namespace da100
