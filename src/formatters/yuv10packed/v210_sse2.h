// The SSE2 writer and reader of v210. A vector of four words holds six pixels, so they cannot work in the
// groups of the other layouts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "formatters/common/yuv/readers.h"
#include "formatters/common/yuv/writers.h"
#include "formatters/yuv10packed/v210_pixels.h"

namespace da100 {

// The codes of one or more groups, in the order of a v210 row.
template <size_t kGroups>
struct V210Codes {
  template <int kBits>
  DA100_INLINE void Set(size_t index, const PixelGroup& group) {
    groups[index] = Interleave(group.Map(ToCodes<kBits>), true);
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
    constexpr size_t kGroups = 3, kStep = kGroups * kGroupPixels;
    for (; pixels >= kStep; pixels -= kStep, line = line + kStep, to.word += Target::UsedBytes(kStep)) {
      V210Codes<kGroups> codes;
      for (size_t i = 0; i < kGroups; ++i) codes.Set<kBits>(i, LoadGroup(line + i * kGroupPixels));
      StoreWords(to.word, codes, std::make_index_sequence<8>());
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
      case 2: return WriteGroup<1>(codes, to.word);
      default: return WriteGroup<2>(codes, to.word);
    }
  }

 private:
  template <size_t kGroups, size_t... kVectors>
  DA100_INLINE static void StoreWords(uint8_t* to, const V210Codes<kGroups>& codes,
                                      std::index_sequence<kVectors...>) {
    (Store(to + 16 * kVectors, codes.template Words<12 * kVectors>()), ...);
  }

  // Of a group's 32 codes, 30 make whole words. `kHead` codes go to the left neighbour's last word, and the
  // rest to the right neighbour's first.
  template <size_t kHead>
  DA100_INLINE static void WriteGroup(const V210Codes<1>& codes, uint8_t* to) {
    constexpr size_t kTail = 2 - kHead;
    uint8_t* const whole = kHead > 0 ? to + kV210WordBytes : to;
    Store(whole, codes.Words<kHead>());
    Store(whole + 16, codes.Words<kHead + 12>());
    StoreLow(whole + 32, codes.Words<kHead + 24>());

    const uint32_t firstTwo = codes.Code<0>() | codes.Code<1>() << kCodeBits;
    const uint32_t lastTwo = codes.Code<30>() | codes.Code<31>() << kCodeBits;
    if constexpr (kHead > 0) {
      constexpr size_t kSlot = kV210Slots - kHead;
      MergeV210Head(to, kSlot, (firstTwo & V210SlotMask(kHead)) << kCodeBits * kSlot);
    }
    if constexpr (kTail > 0) MergeV210Tail(whole + 40, kTail, lastTwo >> kCodeBits * kHead);
  }
};

struct V210Sse2Reader {
  using Source = V210Decoding::Source;

  static constexpr auto Levels = Sse2Levels;

  // Each step stores eight pixels, of which the next step replaces the last two.
  static void Read(Source from, size_t pixels, PlanarLine<int16_t> to, const SampleLevels levels) {
    for (; from.slot == 0 && pixels >= 8; pixels -= 6, from.word += 16, to = to + 6) {
      // With the codes at the top of 16-bit lanes.
      const __m128i words = Load(from.word);
      const __m128i outer = _mm_mullo_epi16(words, SplatPair16(64, 4));  // Cb0 Cr0 Y1 Y2 Cr1 Cb2 Y4 Y5
      const __m128i middle = _mm_slli_epi32(words, 12);                  // -   Y0  -  Cb1 -  Y3  -  Cr2

      __m128i luma = Shuffle32<0, 2, 1, 3>(Pick32<0, 2, 1, 3>(middle, outer));  // - Y0 Y1 Y2 - Y3 Y4 Y5
      luma = ShuffleHigh16<1, 2, 3, 3>(luma);
      luma = _mm_srli_si128(luma, 2);
      Store(to.y, levels.Luma(ToCodes<kWordBits>(luma)));

      __m128i chroma = ShuffleLow16<0, 3, 1, 2>(Pick32<0, 2, 1, 3>(outer, middle));
      chroma = Shuffle32<0, 2, 1, 3>(chroma);  // Cb0 Cb2 - Cb1 Cr0 Cr1 - Cr2
      chroma = levels.Chroma(ToCodes<kWordBits>(ShuffleHigh16<0, 1, 3, 3>(ShuffleLow16<0, 3, 1, 1>(chroma))));
      StoreLow(to.cb, chroma);
      StoreHigh(to.cr, chroma);
    }
    PlainReader<V210Decoding>::Read(from, pixels, to, levels);
  }
};

}  // namespace da100
