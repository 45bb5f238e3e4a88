// The two ways to turn samples into host pixels: pair by pair through an encoding, or group by group through
// an SSE2 kernel. `kBits` is the scale of the samples.
//
// An encoding names its `Target`, a pixel pointer, and has `Luma<kBits>(sample)` and `Chroma<kBits>(sample)`,
// which give a host element. A kernel names its portable `Encoding` and has `Write<kBits>(PixelGroup,
// Target)`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "formatters/common/host_surface.h"
#include "formatters/common/line_walk.h"
#include "formatters/common/yuv/pixel_group.h"
#include "formatters/common/yuv/pixel_pair.h"

namespace da100 {

template <class PairEncoding>
struct PlainWriter {
  using Encoding = PairEncoding;
  using Target = typename Encoding::Target;
  static constexpr bool kSimd = false;

  template <int kBits>
  static auto Encode(SamplePair samples) {
    return samples.Map([](uint16_t y) { return Encoding::template Luma<kBits>(y); },
                       [](uint16_t c) { return Encoding::template Chroma<kBits>(c); });
  }

  // Writes `pairAt(x)` for every even x below `pixels`.
  template <int kBits, class PairSource>
  static void WritePairs(size_t pixels, Target to, PairSource pairAt) {
    to.WritePairs(pixels, [&](size_t x) { return Encode<kBits>(pairAt(x)); });
  }

  template <int kBits, class Sample>
  static void WriteLine(PlanarLine<Sample> line, size_t pixels, Target to) {
    WritePairs<kBits>(pixels, to, [line](size_t x) { return PairAt(SamplesOf(line), x); });
  }

  template <size_t kPixels>
  static void WriteBlockRow(const YuvBlockRow& row, Target to) {
    WritePairs<kBlockBits>(kPixels, to, [row](size_t x) { return PairAt(SamplesOf(row, kPixels), x); });
  }
};

template <class Kernel>
struct Sse2Writer {
  using Encoding = typename Kernel::Encoding;
  using Target = typename Encoding::Target;
  static constexpr bool kSimd = true;

  template <int kBits, class Sample>
  static void WriteLine(PlanarLine<Sample> line, size_t pixels, Target to) {
    size_t x = 0;
    for (; x + kGroupPixels <= pixels; x += kGroupPixels) {
      Kernel::template Write<kBits>(LoadGroup(line + x), to + x);
    }
    if (const size_t rest = pixels / 2 * 2 - x) {
      StagedLine<std::remove_const_t<Sample>, kGroupPixels> staged;
      (line + x).CopyTo(staged.Line(), rest);
      WritePart<kBits>(LoadGroup(staged.Line()), rest, to + x);
    }
  }

  template <size_t kPixels>
  DA100_INLINE static void WriteBlockRow(const YuvBlockRow& row, Target to) {
    if constexpr (kPixels == kGroupPixels) {
      Kernel::template Write<kBlockBits>(LoadGroup<kPixels>(row), to);
    } else {
      WritePart<kBlockBits>(LoadGroup<kPixels>(row), kPixels, to);
    }
  }

 private:
  template <int kBits>
  DA100_INLINE static void WritePart(const PixelGroup& group, size_t pixels, Target to) {
    typename Target::Scratch scratch;
    const Target whole = scratch.template Pixels<uint8_t>(to.chromaFirst);
    Kernel::template Write<kBits>(group, whole);
    whole.CopyTo(to, pixels);
  }
};

// The SIMD classes write nothing for a component order that they do not know.
template <class Writer>
bool TakesComponentOrder(const FormatterInfo_t& info) {
  return !Writer::kSimd || !Writer::Target::kHasComponentOrder || info.componentOrder == CCO_YCbYCr ||
         info.componentOrder == CCO_CbYCrY;
}

// The rows at which the arguments of FormatLine point.
template <class Writer, class Target = typename Writer::Target>
HostSurface<Target> SurfaceOfLines(const FormatterInfo_t& info, uint8_t* dst,
                                   const OutputLineInfo* placement) {
  return {info, Target::OfLines(info, dst, placement),
          OutputRowBytes(info, Target::TightRowBytes(info.width))};
}

}  // namespace da100
