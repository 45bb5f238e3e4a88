// The AC code as a list of code words, parsed from its text at compile time.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "da100/bitstream/codes/vlc_code_text.h"

namespace da100 {

enum VLCCodeKind : uint8_t {
  VLCK_None = 0,
  VLCK_Internal = 1,  // in the code tree, a prefix of longer codes
  VLCK_Signed = 2,
  VLCK_AmpEscape = 3,
  VLCK_RunEscape = 4,
  VLCK_ZeroAmp = 5,  // covers run + 1 zeros
  VLCK_EndOfBlock = 6,
};

// Up to 32 bits, right-aligned.
struct CodeWord {
  uint32_t bits = 0;
  int length = 0;

  constexpr CodeWord Then(CodeWord next) const {
    return {bits << next.length | next.bits, length + next.length};
  }
  constexpr bool operator==(const CodeWord&) const = default;
};

inline constexpr CodeWord kEndOfBlock = {0b0110, 4};
inline constexpr CodeWord kRunEscape = {0b1111110, 7};
inline constexpr CodeWord kAmpEscape = {0b1111111, 7};
inline constexpr int kEscapedRunBits = 6;
inline constexpr int kEscapedAmpBits = 8;
inline constexpr int kMaxAmplitude = 255;
inline constexpr int kMaxCodeBits = 16;

constexpr CodeWord SignBit(int amplitude) { return {amplitude < 0, 1}; }
constexpr CodeWord EscapedRun(uint32_t run) { return kRunEscape.Then({run, kEscapedRunBits}); }
constexpr CodeWord EscapedAmplitude(uint32_t magnitude) {
  return kAmpEscape.Then({magnitude, kEscapedAmpBits});
}

struct VLCCodeEntry {
  CodeWord code;  // without the sign bit
  int amp = -1;
  int run = -1;
  VLCCodeKind kind = VLCK_None;

  constexpr bool operator==(const VLCCodeEntry&) const = default;
};

// The run and the amplitude in the entry of the end-of-block code.
inline constexpr int kEndOfBlockMark = 254;

namespace code_text {

constexpr std::string_view TakeWord(std::string_view& line) {
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  const std::string_view word = line.substr(0, line.find(' '));
  line.remove_prefix(word.size());
  return word;
}

constexpr std::optional<int> ToNumber(std::string_view word, int base) {
  const bool negative = base == 10 && word.starts_with('-');
  word.remove_prefix(negative);
  if (word.empty() || word.size() > (base == 10 ? 3 : kMaxCodeBits - 1)) return std::nullopt;
  int value = 0;
  for (const char digit : word) {
    if (digit < '0' || digit >= '0' + base) return std::nullopt;
    value = value * base + (digit - '0');
  }
  return negative ? -value : value;
}

constexpr VLCCodeKind ToKind(std::string_view word) {
  switch (word.empty() ? ' ' : word.front()) {
    case 's': return VLCK_Signed;
    case 'a': return VLCK_AmpEscape;
    case 'r': return VLCK_RunEscape;
    case 'z': return VLCK_ZeroAmp;
    case 'E': return VLCK_EndOfBlock;
    default: return VLCK_None;
  }
}

}  // namespace code_text

// Empty unless the line has the four words of a kVLCCodeText line.
constexpr std::optional<VLCCodeEntry> ScanCodeLine(std::string_view line) {
  using namespace code_text;
  const std::optional<int> run = ToNumber(TakeWord(line), 10);
  const std::optional<int> amp = ToNumber(TakeWord(line), 10);
  const std::string_view codeWord = TakeWord(line);
  const std::optional<int> bits = ToNumber(codeWord, 2);
  const VLCCodeKind kind = ToKind(TakeWord(line));
  if (!run || !amp || !bits || kind == VLCK_None) return std::nullopt;
  return VLCCodeEntry{{static_cast<uint32_t>(*bits), static_cast<int>(codeWord.size())}, *amp, *run, kind};
}

// Calls `visit(index, entry)` for the lines of a text, with the end-of-block code in its place among them.
// False at the first bad line, or when `visit` answers false.
template <class Visit>
constexpr bool ForEachCode(std::span<const std::string_view> text, Visit visit) {
  constexpr int kEndOfBlockIndex = 2;
  constexpr VLCCodeEntry kEntry = {kEndOfBlock, kEndOfBlockMark, kEndOfBlockMark, VLCK_EndOfBlock};
  int index = 0;
  for (const std::string_view line : text) {
    const std::optional<VLCCodeEntry> entry = ScanCodeLine(line);
    if (!entry || !visit(index++, *entry)) return false;
    if (index == kEndOfBlockIndex && !visit(index++, kEntry)) return false;
  }
  return true;
}

inline constexpr auto kVLCCodes = [] {
  std::array<VLCCodeEntry, kVLCCodeText.size() + 1> codes;
  ForEachCode(kVLCCodeText, [&](int index, const VLCCodeEntry& entry) {
    codes[index] = entry;
    return true;
  });
  return codes;
}();
static_assert(kVLCCodes.back().kind != VLCK_None, "a line of kVLCCodeText is malformed");

}  // namespace da100
