// 8+2 Y'CbCr 4:2:2. One plane holds the top eight bits of each code, like the 8-bit layout. The other holds a
// byte for each pixel pair, with the low two bits of its four samples in the same order from bit 0 up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formatters/common/host_surface.h"
#include "formatters/common/input/line_walk.h"
#include "formatters/common/yuv/pixel_group.h"
#include "formatters/yuv10packed/code_encoding.h"

namespace da100 {

// Stores a pixel pair of 10-bit codes.
inline void Pack2_8Group(uint8_t* highBytes, uint8_t* lowBits, const SamplePair::HostOrder& codes) {
  int low = 0;
  for (int i = 0; i < 4; ++i) {
    highBytes[i] = static_cast<uint8_t>(codes[i] >> 2);
    // The shift is by 2 * i bits. Codes 513, 514, 515, 512 give four high bytes of 128 and the low
    // byte 1 + 8 + 48 + 0 = 57. A code above 1023 would lose its top bits in the high byte.
    low |= (codes[i] & 3) << 2 * i;
  }
  *lowBits = static_cast<uint8_t>(low);
}

// Points at a pixel pair, as PackedPixels does. Row bytes are those of the plane of high bytes.
template <class Byte = uint8_t>
struct SplitPixels {
  static constexpr bool kHasComponentOrder = true;
  static constexpr bool kHasReducedRows = true;

  static constexpr size_t TightRowBytes(size_t width) { return 2 * width; }
  // A pair takes four high bytes and one byte of low bits, hence the quarter: 720 pixels need 1440
  // + 360 = 1800 bytes.
  static constexpr size_t BytesInAllPlanes(size_t rowBytes) { return rowBytes + rowBytes / 4; }

  static SplitPixels OfMacroblocks(const FormatterInfo_t& info, Byte* /*dst*/,
                                   const MacroblockOutputInfo& macroblock, uint32_t /*count*/) {
    return {macroblock.highBitsDest, macroblock.lowBitsDest, IsChromaFirst(info)};
  }
  // Stores both pointers back where OfMacroblocks reads them. The component order is not stored,
  // as it comes from the format info each time.
  void SaveIn(MacroblockOutputInfo& macroblock) const {
    macroblock.highBitsDest = highBytes;
    macroblock.lowBitsDest = lowBits;
  }

  static SplitPixels OfLines(const FormatterInfo_t& info, Byte* /*dst*/, const OutputLineInfo* placement) {
    // Without a placement there are no planes to name, and the empty result tests false.
    if (!placement) return {};
    return {placement->mainLine, placement->lowBitsLine, IsChromaFirst(info)};
  }

  // The options name the planes when the fields are not apart.
  static HostSurface<SplitPixels> OfFrame(const FormatterInfo_t& info, Byte* src,
                                          const InputLineOptions& options) {
    const FieldLayout layout = FieldLayoutOf(info.fieldOrder);
    const size_t rowBytes = InputRowBytes(info, TightRowBytes(info.width));
    const SplitPixels named{options.highBitsSource, options.lowBitsSource, IsChromaFirst(info)};
    // With fields not apart, the named planes are taken even if they are null, and the source then
    // tests false. With fields apart, they count only if both are given and the layout stores two
    // fields.
    if (!info.fieldsApart || (named && HasTwoStoredFields(layout))) return {info, named, rowBytes};
    const size_t highBytesStart =
        MakeSplitHostRows(layout, info.lines, rowBytes, info.fieldGap).highBytesStart;
    // Here both planes lie in the one buffer: the low bits start at `src`, and the high bytes
    // follow at the computed offset.
    return {info, {src + highBytesStart, src, named.chromaFirst}, rowBytes};
  }

  explicit operator bool() const { return highBytes && lowBits; }
  // `pixels` must be even, since a byte of low bits cannot be split: 6 pixels on is 12 high bytes
  // and 3 low ones.
  SplitPixels operator+(size_t pixels) const {
    return {highBytes + 2 * pixels, lowBits + pixels / 2, chromaFirst};
  }
  // `rowOffset` counts bytes of the high plane, so the low plane moves by a quarter of it.
  // `fieldOffset` applies to both planes unscaled.
  SplitPixels Below(size_t rowOffset, size_t fieldOffset) const {
    return {highBytes + rowOffset + fieldOffset, lowBits + rowOffset / 4 + fieldOffset, chromaFirst};
  }

  SamplePair ReadPair() const {
    SamplePair::HostOrder codes;
    // Undoes Pack2_8Group: high byte 128 and low byte 57 give, for i = 2, 512 | (57 >> 4 & 3) =
    // 515.
    for (int i = 0; i < 4; ++i) codes[i] = static_cast<uint16_t>(highBytes[i] << 2 | (*lowBits >> 2 * i & 3));
    return SamplePair::FromHost(codes, chromaFirst);
  }

  template <class PairSource>
  void WritePairs(size_t pixels, PairSource pairAt) const {
    // The last pixel of an odd count is not written.
    for (size_t x = 0; x + 2 <= pixels; x += 2) {
      Pack2_8Group(highBytes + 2 * x, lowBits + x / 2, pairAt(x).ToHost(chromaFirst));
    }
  }

  void ClearRowEnd(size_t /*pixels*/, size_t /*rowBytes*/) const {}

  // Backing store for one group. The pixels it hands out point into it, so it must outlive them.
  struct Scratch {
    template <class AsByte>
    SplitPixels<AsByte> Pixels(bool isChromaFirst) {
      return {highBytes, lowBits, isChromaFirst};
    }

    uint8_t highBytes[2 * kGroupPixels] = {};
    uint8_t lowBits[kGroupPixels / 2] = {};
  };

  void CopyTo(SplitPixels<uint8_t> to, size_t pixels) const {
    std::memcpy(to.highBytes, highBytes, 2 * pixels);
    std::memcpy(to.lowBits, lowBits, pixels / 2);
  }

  Byte* highBytes = nullptr;
  Byte* lowBits = nullptr;
  bool chromaFirst = false;
};

using SplitEncoding = CodeEncoding<SplitPixels<>>;
using SplitDecoding = CodeDecoding<SplitPixels<const uint8_t>>;

// In a byte of low bits, Y1 lies four bits above Y0 and Cr four above Cb.
struct SplitEncodingKernel {
  using Encoding = SplitEncoding;

  template <int kBits>
  DA100_INLINE static void Write(const PixelGroup& group, Encoding::Target to) {
    const PixelGroup codes = group.Map(ToVideoCodes<kBits>);
    const PixelGroup high = codes.Map([](__m128i code) { return _mm_srli_epi16(code, 2); });
    StoreGroupBytes(to.highBytes, high, to.chromaFirst, [](__m128i bytes) { return bytes; });

    const PixelGroup low = codes.Map([](__m128i code) { return _mm_and_si128(code, Splat16(3)); });
    // Each multiply-add joins two neighbouring pixels as Y0 + 16 * Y1. The sum is at most 3 + 48 =
    // 51, so the signed pack cannot saturate.
    const __m128i luma = _mm_packs_epi32(_mm_madd_epi16(low.leftLuma, SplatPair16(1, 1 << 4)),
                                         _mm_madd_epi16(low.rightLuma, SplatPair16(1, 1 << 4)));
    const __m128i chroma = _mm_or_si128(low.cb, _mm_slli_epi16(low.cr, 4));
    // The component that comes second in host order moves up two bits, into the gaps of the first.
    // The largest result is 51 + 204 = 255, which still fits a byte.
    const __m128i bytes = to.chromaFirst ? _mm_or_si128(chroma, _mm_slli_epi16(luma, 2))
                                         : _mm_or_si128(luma, _mm_slli_epi16(chroma, 2));
    StoreLow(to.lowBits, _mm_packus_epi16(bytes, bytes));
  }
};

struct SplitDecodingKernel {
  using Source = SplitDecoding::Source;

  DA100_INLINE static PixelGroup Read(Source from) {
    const __m128i bytes = _mm_unpacklo_epi8(LoadLow(from.lowBits), _mm_setzero_si128());
    // Nothing is masked yet: the neighbours' bits that stay in these words are dropped by `join`.
    // For a chroma-first byte of 57, Cb is 57 & 3 = 1 and Y0 is 14 & 3 = 2.
    const __m128i shifted = _mm_srli_epi16(bytes, 2);
    const __m128i luma = from.chromaFirst ? shifted : bytes, chroma = from.chromaFirst ? bytes : shifted;
    const __m128i secondLuma = _mm_srli_epi16(luma, 4);

    const PixelGroup high = LoadGroupBytes(from.highBytes, from.chromaFirst);
    const auto join = [](__m128i highByte, __m128i low) {
      return _mm_or_si128(_mm_slli_epi16(highByte, 2), _mm_and_si128(low, Splat16(3)));
    };
    // Interleaving Y0 with Y1 restores pixel order: the low half serves the first four pairs, the
    // high half the other four.
    return {join(high.leftLuma, _mm_unpacklo_epi16(luma, secondLuma)),
            join(high.rightLuma, _mm_unpackhi_epi16(luma, secondLuma)), join(high.cb, chroma),
            join(high.cr, _mm_srli_epi16(chroma, 4))};
  }
};

}  // namespace da100
