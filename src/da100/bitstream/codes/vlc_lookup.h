// Finds the code at the start of a 16-bit window of the stream. Every window starts with one.
#pragma once

#include <array>
#include <cstdint>

#include "da100/bitstream/codes/vlc_codes.h"

namespace da100 {

// What a code says: `run` zeros, then `amplitude`. The SSE2 decoder's tables hold this form.
struct VLCWideEntry {
  static constexpr int kEndOfBlockRun = 96;  // past the end of any block
  static constexpr int kEndOfBlockAmplitude = 127;

  uint8_t length;  // with the sign bit
  uint8_t run;
  int16_t amplitude;

  constexpr bool operator==(const VLCWideEntry&) const = default;
};

// The same in two bytes, for the plain decoder. No code in a table has the end-of-block amplitude.
struct VLCNarrowEntry {
  uint8_t runAndLength;  // four bits each
  int8_t amplitude;
};

constexpr VLCWideEntry Widen(VLCWideEntry entry) { return entry; }
constexpr VLCWideEntry Widen(VLCNarrowEntry entry) {
  const bool ends = entry.amplitude == VLCWideEntry::kEndOfBlockAmplitude;
  return {static_cast<uint8_t>(entry.runAndLength & 15),
          static_cast<uint8_t>(ends ? VLCWideEntry::kEndOfBlockRun : entry.runAndLength >> 4),
          entry.amplitude};
}

// Windows below kFirstLongWindow index the short table by their first nine bits. The others, up to the
// escapes, index the long table by the nine bits after their leading 1111.
inline constexpr uint32_t kFirstLongWindow = 0xF000;
inline constexpr uint32_t kFirstRunEscapeWindow = kRunEscape.bits << (kMaxCodeBits - kRunEscape.length);
inline constexpr uint32_t kFirstAmpEscapeWindow = kAmpEscape.bits << (kMaxCodeBits - kAmpEscape.length);

constexpr uint32_t ShortIndex(uint32_t window) { return window >> 7; }
constexpr uint32_t LongIndex(uint32_t window) { return (window - kFirstLongWindow) >> 3; }

template <class Entry>
struct VLCLookupTables {
  std::array<Entry, ShortIndex(kFirstLongWindow)> shortTable;
  std::array<Entry, LongIndex(kFirstRunEscapeWindow)> longTable;

  constexpr VLCWideEntry Find(uint32_t window) const {
    if (window < kFirstLongWindow) return Widen(shortTable[ShortIndex(window)]);
    if (window < kFirstRunEscapeWindow) return Widen(longTable[LongIndex(window)]);
    if (window < kFirstAmpEscapeWindow) {
      constexpr int kLength = EscapedRun(0).length;
      return {kLength, static_cast<uint8_t>((window - kFirstRunEscapeWindow) >> (kMaxCodeBits - kLength)), 0};
    }
    const int magnitude = window >> 1 & kMaxAmplitude;
    return {kMaxCodeBits, 0, static_cast<int16_t>(window & 1 ? -magnitude : magnitude)};
  }
};

template <class MakeEntry>
constexpr auto BuildVLCLookupTables(MakeEntry makeEntry) {
  VLCLookupTables<decltype(makeEntry(0, 0, 0))> tables{};
  const auto add = [&](CodeWord code, int run, int amplitude) {
    const uint32_t first = code.bits << (kMaxCodeBits - code.length);
    const uint32_t end = (code.bits + 1) << (kMaxCodeBits - code.length);
    const auto entry = makeEntry(code.length, run, amplitude);
    if (first < kFirstLongWindow) {
      for (uint32_t i = ShortIndex(first); i < ShortIndex(end); ++i) tables.shortTable[i] = entry;
    } else if (first < kFirstRunEscapeWindow) {
      for (uint32_t i = LongIndex(first); i < LongIndex(end); ++i) tables.longTable[i] = entry;
    }
  };
  for (const VLCCodeEntry& entry : kVLCCodes) {
    if (entry.kind == VLCK_Signed) {
      for (const int amplitude : {entry.amp, -entry.amp}) {
        add(entry.code.Then(SignBit(amplitude)), entry.run, amplitude);
      }
    } else if (entry.kind == VLCK_ZeroAmp) {
      add(entry.code, entry.run, 0);
    } else if (entry.kind == VLCK_EndOfBlock) {
      add(entry.code, entry.run, VLCWideEntry::kEndOfBlockAmplitude);
    }
  }
  return tables;
}

inline constexpr auto kVLCTables = BuildVLCLookupTables([](int length, int run, int amplitude) {
  return VLCNarrowEntry{static_cast<uint8_t>(run << 4 | length), static_cast<int8_t>(amplitude)};
});

inline constexpr auto kVLCTablesWide = BuildVLCLookupTables([](int length, int run, int amplitude) {
  return VLCWideEntry{static_cast<uint8_t>(length),
                      static_cast<uint8_t>(std::min(run, VLCWideEntry::kEndOfBlockRun)),
                      static_cast<int16_t>(amplitude)};
});

inline constexpr const auto& kVLCShortTable = kVLCTables.shortTable;
inline constexpr const auto& kVLCLongTable = kVLCTables.longTable;
inline constexpr const auto& kVLCShortTableWide = kVLCTablesWide.shortTable;
inline constexpr const auto& kVLCLongTableWide = kVLCTablesWide.longTable;

}  // namespace da100
