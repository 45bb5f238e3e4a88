/*
 * Converts 4:2:2 Y'CbCr between the 601 and 709 colour spaces by adding to each component a
 * correction computed from the chroma pair. ConversionTo picks the constants by the target space,
 * and the scalar and the SSE2 code share them. ConvertPair works on one pair of pixels in plain
 * integers; VectorConversion works on eight pairs, with a Form that says how samples are stored.
 * Optimised lines use vectors and finish with ConvertPairs, while blocks use vectors throughout.
 */
#include "pipeline/color_conversion.h"

#include <algorithm>

#include "platform/sse2.h"

namespace da100 {
namespace {

// The scales keep the factors within signed 16 bits, as _mm_madd_epi16 requires. The largest luma
// factor, 27255, would not fit if doubled for 18 bits; the largest chroma factor, 30046, still
// fits at 18.
constexpr int kLumaBits = 17;
constexpr int kChromaBits = 18;

// What a conversion adds to one component: (cb * dCb + cr * dCr + rounding) >> bits, where dCb and dCr are
// the chroma's distances from the mid level.
struct Term {
  int cb = 0;
  int cr = 0;
  int rounding = 0;
};

// The rounding is half of the divisor: 65536 for 17 bits, so that the shift rounds to the nearest
// whole number.
constexpr Term Plus(int cb, int cr, int bits) { return {cb, cr, 1 << (bits - 1)}; }

// Rounded first and then negated, so that halves go down.
constexpr Term Minus(int cb, int cr, int bits) { return {-cb, -cr, (1 << (bits - 1)) - 1}; }

struct Conversion {
  Term y, cb, cr;
};

// The terms are differences to add, not whole matrix rows. With dCb = 0 and dCr = 100, luma gains
// (2512600 + 65536) >> 17 = 19.
constexpr Conversion kTo601{Plus(13017, 25126, kLumaBits), Minus(2660, 29007, kChromaBits),
                            Minus(18993, 4352, kChromaBits)};
constexpr Conversion kTo709{Minus(15145, 27255, kLumaBits), Plus(4886, 30046, kChromaBits),
                            Plus(19674, 6639, kChromaBits)};
// All terms are 0, so codes pass through changed only by the clamping.
constexpr Conversion kCopy{};

const Conversion& ConversionTo(DF_ColorSpace_t space) {
  return space == CS_YCbCr601 ? kTo601 : space == CS_YCbCr709 ? kTo709 : kCopy;
}

// The forms in which samples are stored. Read and Write move eight codes; Write clamps them.
struct Line10 {
  using Sample = uint16_t;
  static constexpr int kBits = 10;
  // Wider than ten bits: a code such as 1500 survives the read and is clamped to 1023 on output.
  static constexpr int kMask = 0xFFF;
  static __m128i Read(const Sample* from) { return _mm_and_si128(Load(from), Splat16(kMask)); }
  static void Write(Sample* to, __m128i codes) { Store(to, Clamp16(codes, 0, 1023)); }
};

struct Line8 {
  using Sample = uint8_t;
  static constexpr int kBits = 8;
  static constexpr int kMask = 0xFF;
  static __m128i Read(const Sample* from) { return _mm_unpacklo_epi8(LoadLow(from), _mm_setzero_si128()); }
  // The pack itself clamps signed words to 0 to 255.
  static void Write(Sample* to, __m128i codes) { StoreLow(to, _mm_packus_epi16(codes, codes)); }
};

struct Block {
  using Sample = uint16_t;
  static constexpr int kBits = 10;
  // Block samples hold the code times 16, so 8192 reads as 512. The low four bits are dropped and
  // come back as zeros.
  static __m128i Read(const Sample* from) { return _mm_srli_epi16(Load(from), 4); }
  static void Write(Sample* to, __m128i codes) { Store(to, _mm_slli_epi16(Clamp16(codes, 0, 1023), 4)); }
};

// A Term for eight pairs at once, with the mid level taken off in its constant.
template <int kBits>
class VectorTerm {
 public:
  // Since cb * (Cb - mid) + cr * (Cr - mid) equals cb * Cb + cr * Cr - mid * (cb + cr), the
  // subtraction moves into one constant. For 601 luma at ten bits it is 65536 - 512 * 38143 =
  // -19463680.
  VectorTerm(const Term& term, int mid)
      : factors_(SplatPair16(term.cb, term.cr)),
        constant_(Splat32(term.rounding - mid * (term.cb + term.cr))) {}

  __m128i Of(__m128i cb, __m128i cr) const {
    // Interleaving puts each Cb beside its Cr, so that one multiply-add gives a pair's 32-bit sum.
    // The pack restores the order of the eight pairs.
    return _mm_packs_epi32(OfFour(_mm_unpacklo_epi16(cb, cr)), OfFour(_mm_unpackhi_epi16(cb, cr)));
  }

 private:
  __m128i OfFour(__m128i cbCr) const {
    // The arithmetic shift rounds down for negative sums, as the scalar shift in ConvertPair does.
    return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(cbCr, factors_), constant_), kBits);
  }

  __m128i factors_;
  __m128i constant_;
};

// Eight pairs: two runs of eight luma samples, and their chroma.
template <class Sample>
struct EightPairs {
  Sample* left;
  Sample* right;
  Sample* cb;
  Sample* cr;
};

template <class Form>
class VectorConversion {
 public:
  using Sample = typename Form::Sample;

  explicit VectorConversion(const Conversion& terms)
      : y_(terms.y, kMid), cb_(terms.cb, kMid), cr_(terms.cr, kMid) {}

  // The chroma alternates between the left and the right luma every kRun pairs.
  template <int kRun = 4>
  DA100_INLINE void Convert(EightPairs<const Sample> in, EightPairs<Sample> out) const {
    // Both chroma runs are loaded before the first write, so a conversion in place still computes
    // the terms from the old values.
    const __m128i cb = Form::Read(in.cb);
    const __m128i cr = Form::Read(in.cr);
    const __m128i lumaTerms = LeftThenRight<kRun>(y_.Of(cb, cr));
    // One chroma pair serves two luma samples, so each term is doubled: t0 t0 t1 t1 and so on.
    Form::Write(out.left, _mm_add_epi16(Form::Read(in.left), _mm_unpacklo_epi16(lumaTerms, lumaTerms)));
    Form::Write(out.right, _mm_add_epi16(Form::Read(in.right), _mm_unpackhi_epi16(lumaTerms, lumaTerms)));
    Form::Write(out.cb, _mm_add_epi16(cb, cb_.Of(cb, cr)));
    Form::Write(out.cr, _mm_add_epi16(cr, cr_.Of(cb, cr)));
  }

 private:
  static constexpr int kMid = 1 << (Form::kBits - 1);

  template <int kRun>
  static __m128i LeftThenRight(__m128i v) {
    // Swaps the two middle elements. For kRun 2, terms 0 to 7 become 0 1 4 5 2 3 6 7; for kRun 1,
    // both steps give 0 2 4 6 1 3 5 7. The first four then belong to the left luma. With kRun 4
    // they are in that order already.
    constexpr int kSwapMiddle = _MM_SHUFFLE(3, 1, 2, 0);
    if constexpr (kRun == 1) v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, kSwapMiddle), kSwapMiddle);
    if constexpr (kRun <= 2) v = _mm_shuffle_epi32(v, kSwapMiddle);
    return v;
  }

  VectorTerm<kLumaBits> y_;
  VectorTerm<kChromaBits> cb_;
  VectorTerm<kChromaBits> cr_;
};

template <class Sample>
struct Line {
  Sample* y;
  Sample* cb;
  Sample* cr;

  bool Complete() const { return y && cb && cr; }
  // Luma has two samples a pair: pair 8 starts at luma 16, and its right run at 24.
  EightPairs<Sample> From(int pair) const { return {y + 2 * pair, y + 2 * pair + 8, cb + pair, cr + pair}; }
};

// Converts a line one pair at a time, from `firstPair` on.
template <class Form, class Sample = typename Form::Sample>
void ConvertPairs(const FormatterInfo_t& info, Line<const Sample> in, Line<Sample> out, int firstPair) {
  constexpr int kMask = Form::kMask;
  for (int k = firstPair; k < info.width / 2; ++k) {
    // The same bits are kept as in Form::Read, so the tail of a line treats stray high bits as the
    // vector part does.
    const YCbCrPair codes{in.y[2 * k] & kMask, in.y[2 * k + 1] & kMask, in.cb[k] & kMask, in.cr[k] & kMask};
    const YCbCrPair pair = ConvertPair(info.colorSpace, codes, Form::kBits);
    out.y[2 * k] = static_cast<Sample>(pair.y0);
    out.y[2 * k + 1] = static_cast<Sample>(pair.y1);
    out.cb[k] = static_cast<Sample>(pair.cb);
    out.cr[k] = static_cast<Sample>(pair.cr);
  }
}

template <class Form, class Sample = typename Form::Sample>
void ConvertLineSse2(const FormatterInfo_t& info, Line<const Sample> in, Line<Sample> out) {
  // Nothing is written if any of the six pointers is null, and the caller is not told.
  if (!in.Complete() || !out.Complete()) return;
  const VectorConversion<Form> conversion(ConversionTo(info.colorSpace));
  // Only whole groups of 16 pixels, so that no vector reaches past the width. A width of 1926
  // gives 960 pairs here and leaves 3 to ConvertPairs.
  const int vectorPairs = info.width / 16 * 8;
  for (int k = 0; k < vectorPairs; k += 8) conversion.Convert(in.From(k), out.From(k));
  ConvertPairs<Form>(info, in, out, vectorPairs);
}

// Converts the first `samples` of each block. A block row holds 2 * kRun samples.
template <int kRun>
void ConvertMacroblocks(const Formatter& converter, const uint16_t* src, uint16_t* dst, uint32_t count,
                        size_t samples) {
  const VectorConversion<Block> conversion(ConversionTo(converter.Info().colorSpace));
  // A half is two luma blocks with one Cb and one Cr block. Macroblocks of eight lines have one
  // half, the others two.
  const size_t halves = HasEightLines(converter.Info().blockLayout) ? 1 : 2;
  // The step is a full macroblock even at reduced resolution, where only the start of each block
  // is converted.
  const size_t macroblockSamples = halves * 4 * kSamplesPerBlock;
  for (; count > 0; --count, src += macroblockSamples, dst += macroblockSamples) {
    for (size_t half = 0; half < halves; ++half) {
      // Luma indices advance by 2 for each half because it has two luma blocks; chroma indices
      // advance by 1.
      const size_t left = converter.BlockStart(kUpperLeftLuma + 2 * half);
      const size_t right = converter.BlockStart(kUpperRightLuma + 2 * half);
      const size_t cb = converter.BlockStart(kUpperCb + half);
      const size_t cr = converter.BlockStart(kUpperCr + half);
      // Works in steps of eight, so `samples` must be a multiple of 8.
      for (size_t i = 0; i < samples; i += 8) {
        conversion.Convert<kRun>({src + left + i, src + right + i, src + cb + i, src + cr + i},
                                 {dst + left + i, dst + right + i, dst + cb + i, dst + cr + i});
      }
    }
  }
}

}  // namespace

YCbCrPair ConvertPair(DF_ColorSpace_t to, YCbCrPair pair, int bits) {
  const int mid = 1 << (bits - 1);
  const auto convert = [&](int code, const Term& term, int termBits) {
    // `pair` stays unchanged throughout, so the new Cr is computed from the old Cb. To 601 at 8
    // bits, {100, 100, 128, 228} becomes {119, 119, 117, 226}.
    const int sum = term.cb * (pair.cb - mid) + term.cr * (pair.cr - mid) + term.rounding;
    return std::clamp(code + (sum >> termBits), 0, 2 * mid - 1);
  };
  const Conversion& terms = ConversionTo(to);
  return {convert(pair.y0, terms.y, kLumaBits), convert(pair.y1, terms.y, kLumaBits),
          convert(pair.cb, terms.cb, kChromaBits), convert(pair.cr, terms.cr, kChromaBits)};
}

StageStatus BaseColorConversion::ConvertLine(const uint16_t* y, const uint16_t* cb, const uint16_t* cr,
                                             uint16_t* outY, uint16_t* outCb, uint16_t* outCr) const {
  const Line<const uint16_t> in{y, cb, cr};
  const Line<uint16_t> out{outY, outCb, outCr};
  // Unlike the optimised lines, a missing pointer is reported to the caller here.
  if (!in.Complete() || !out.Complete()) return kStageRefused;
  ConvertPairs<Line10>(info_, in, out, 0);
  return kStageOk;
}

void OptColorConversion::ConvertLine10(const uint16_t* y, const uint16_t* cb, const uint16_t* cr,
                                       uint16_t* outY, uint16_t* outCb, uint16_t* outCr) const {
  ConvertLineSse2<Line10, uint16_t>(info_, {y, cb, cr}, {outY, outCb, outCr});
}

void OptColorConversion::ConvertLine8(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* outY,
                                      uint8_t* outCb, uint8_t* outCr) const {
  ConvertLineSse2<Line8, uint8_t>(info_, {y, cb, cr}, {outY, outCb, outCr});
}

void OptColorConversion::ConvertBlocks(const uint16_t* src, uint16_t* dst, uint32_t count,
                                       const MacroblockOutputInfo* macroblock) const {
  if (!src || !dst) return;
  // A full block row has eight samples: four chroma pairs for the left luma block, then four for
  // the right.
  if (info_.resolution == RES_Full) return ConvertMacroblocks<4>(*this, src, dst, count, kSamplesPerBlock);

  // A reduced frame-DCT block whose fields go apart holds half as many rows as the others.
  const size_t rowFactor = !info_.fieldsApart || (macroblock && macroblock->fieldDCT) ? 2 : 1;
  // Rows are four samples wide here, so 32 samples are eight rows and 16 are four. A null
  // `macroblock` counts as frame DCT.
  if (info_.resolution == RES_Half) return ConvertMacroblocks<2>(*this, src, dst, count, 16 * rowFactor);
  // Any other resolution ends here, with rows of two samples: 16 samples for eight rows, 8 for
  // four.
  ConvertMacroblocks<1>(*this, src, dst, count, 8 * rowFactor);
}

}  // namespace da100
