// v210: the codes Cb Y Cr Y ... of a row, three to a 32-bit word, in slots of ten bits from bit 0 up.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formatters/common/host_surface.h"
#include "formatters/common/input/line_walk.h"
#include "formatters/yuv10packed/code_encoding.h"
#include "pipeline/v210_layout.h"

namespace da100 {

inline constexpr size_t kV210Slots = 3;
inline constexpr size_t kV210WordBytes = 4;

constexpr uint32_t V210SlotMask(size_t slots) { return (1u << kCodeBits * slots) - 1; }

// A phase is the bit at which a slot starts.
constexpr size_t V210SlotOfPhase(uint32_t phase) { return phase / kCodeBits % kV210Slots; }

// Neighbouring macroblocks share a word, and two threads may write them at the same time.
inline void MergeV210Word(uint8_t* word, uint32_t keptBits, uint32_t newBits) {
  const std::atomic_ref shared(*reinterpret_cast<uint32_t*>(word));
  uint32_t old = shared.load(std::memory_order_relaxed);
  while (!shared.compare_exchange_weak(old, (old & keptBits) | newBits, std::memory_order_relaxed)) {
  }
}

// The run that starts in a word clears its two spare bits; the run that ends in it leaves them.
inline void MergeV210Head(uint8_t* word, size_t firstSlot, uint32_t bits) {
  MergeV210Word(word, V210SlotMask(firstSlot), bits);
}
inline void MergeV210Tail(uint8_t* word, size_t slots, uint32_t bits) {
  MergeV210Word(word, ~V210SlotMask(slots), bits);
}

// Points at a pixel pair, as PackedPixels does. A row that is written starts on a word boundary.
template <class Byte = uint8_t>
struct V210Pixels {
  static constexpr bool kHasComponentOrder = false;
  static constexpr bool kHasReducedRows = false;

  static constexpr size_t TightRowBytes(size_t width) { return V210RowBytes(width); }
  static constexpr size_t BytesInAllPlanes(size_t rowBytes) { return rowBytes; }
  static constexpr size_t UsedBytes(size_t pixels) {
    return (2 * pixels + kV210Slots - 1) / kV210Slots * kV210WordBytes;
  }

  // Several macroblocks start at the start of a word.
  static V210Pixels OfMacroblocks(const FormatterInfo_t&, Byte* dst, const MacroblockOutputInfo& macroblock,
                                  uint32_t count) {
    return {dst, count == 1 ? V210SlotOfPhase(macroblock.v210Phase) : 0};
  }
  static V210Pixels OfLines(const FormatterInfo_t&, Byte* dst, const OutputLineInfo*) { return {dst, 0}; }
  static HostSurface<V210Pixels> OfFrame(const FormatterInfo_t& info, Byte* src, const InputLineOptions&) {
    return {info, {src, 0}, InputRowBytes(info, TightRowBytes(info.width))};
  }

  explicit operator bool() const { return word; }
  V210Pixels operator+(size_t pixels) const {
    const size_t sample = slot + 2 * pixels;
    return {word + sample / kV210Slots * kV210WordBytes, sample % kV210Slots};
  }
  V210Pixels Below(size_t rowOffset, size_t fieldOffset) const {
    return {word + rowOffset + fieldOffset, slot};
  }

  // The four samples of a pair always lie in two words.
  SamplePair ReadPair() const {
    uint32_t words[2];
    std::memcpy(words, word, sizeof words);
    const uint64_t first = words[0] & V210SlotMask(kV210Slots), second = words[1];
    const uint64_t slots = first | second << kCodeBits * kV210Slots;
    const auto code = [&](size_t i) {
      return static_cast<uint16_t>(slots >> kCodeBits * (slot + i) & V210SlotMask(1));
    };
    return SamplePair::FromHost({code(0), code(1), code(2), code(3)}, /*chromaFirst=*/true);
  }

  // The other slots of the first and the last word keep their samples.
  template <class PairSource>
  void WritePairs(size_t pixels, PairSource pairAt) const {
    uint8_t* to = word;
    size_t filled = slot;
    uint32_t bits = 0;
    for (size_t x = 0; x + 2 <= pixels; x += 2) {
      for (const uint32_t code : pairAt(x).ToHost(/*chromaFirst=*/true)) {
        bits |= code << kCodeBits * filled;
        if (++filled < kV210Slots) continue;
        if (to == word && slot > 0) {
          MergeV210Head(to, slot, bits);
        } else {
          std::memcpy(to, &bits, sizeof bits);
        }
        to += kV210WordBytes;
        filled = bits = 0;
      }
    }
    if (to != word && filled > 0) MergeV210Tail(to, filled, bits);
  }

  // Before a line is written: zeroes its last word if it will not fill it, and what follows up to `rowBytes`.
  void ClearRowEnd(size_t pixels, size_t rowBytes) const {
    pixels -= pixels % 2;
    std::fill((*this + pixels).word, word + std::max(rowBytes, UsedBytes(pixels)), 0);
  }

  Byte* word;
  size_t slot;
};

using V210Encoding = CodeEncoding<V210Pixels<>>;
using V210Decoding = CodeDecoding<V210Pixels<const uint8_t>>;

}  // namespace da100
