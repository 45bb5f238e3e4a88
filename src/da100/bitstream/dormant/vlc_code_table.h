// The AC code as a tree and an index, to read and write one code at a time. The engine does not use it: its
// own tables are compiled in.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "da100/bitstream/codes/vlc_codes.h"
#include "da100/bitstream/dormant/bit_string.h"

namespace da100 {

// What a reader or a writer answers in place of a position.
inline constexpr int kBadCode = -1;
inline constexpr int kCodeStrandsBlock = -998;  // it would leave too few bits for the end-of-block code
inline constexpr int kCodeDoesNotFit = -999;

// 0, or one of the last two.
int CheckCodeFit(int position, int areaEnd, int length);

// Scans the next line of a text in the form of kVLCCodeText.
std::optional<VLCCodeEntry> ReadCodeLine(std::FILE* stream);

struct VLCCodeNode {
  std::array<std::unique_ptr<VLCCodeNode>, 2> child;  // after a 0 and after a 1
  VLCCodeKind kind = VLCK_None;
  int run = -1;
  int amp = -1;
};

class VLCCodeTable {
 public:
  VLCCodeTable();

  // True on failure: a bad line, or no memory. What was built until then stays.
  [[nodiscard]] bool ParseCodeText(std::span<const std::string_view> text = kVLCCodeText);

  // Its two steps. False without memory, and for an index outside the table.
  bool AddCode(const VLCCodeEntry& entry);
  bool SetEntry(int index, const VLCCodeEntry& entry);

  bool GetEntry(VLCCodeEntry* out, int index) const;

  // Answers the position after the code. The end of a block is amplitude 0 and run kEndOfBlockMark.
  int ReadCode(const BitString& string, int position, int& amplitude, int& run) const;

  // The writers answer the position after what they wrote.
  //
  // If its pair fails CheckCodeFit, WriteCode ends the block instead and answers `areaEnd`.
  // The others answer the failure and write nothing.
  int WriteCode(BitString* string, int position, int amplitude, int run, int areaEnd) const;
  static int WriteEndOfBlock(BitString& string, int position);
  static int WriteRunEscape(BitString& string, int position, int run, int areaEnd);
  static int WriteAmpEscape(BitString& string, int position, int amplitude, int areaEnd);
  // A pair that has an entry.
  int WriteCodeByLength(BitString& string, int position, int amplitude, int run, int areaEnd) const;
  // Any pair. If its run is too long for its amplitude, the zeros go first, as a code of their own.
  int WriteCodeByEntry(BitString& string, int position, int amplitude, int run, int areaEnd) const;

 private:
  static constexpr int kIndexedRuns = 16;
  static constexpr int kIndexedAmplitudes = 25;

  static bool IsIndexed(int run, int64_t magnitude);
  std::optional<CodeWord> ListedCode(int amplitude, int run) const;
  std::optional<CodeWord> SingleCode(int amplitude, int run) const;

  VLCCodeNode root_;
  std::array<VLCCodeEntry, kVLCCodes.size()> entries_;
  std::array<std::array<int, kIndexedAmplitudes>, kIndexedRuns> codeIndex_;  // -1 without an entry
};

// The process's one table. BuildVLCTables answers 0, or -1 without memory.
extern std::unique_ptr<VLCCodeTable> g_vlcCodeTable;
int BuildVLCTables();
void FreeVLCTables();

// Another pair of lookup tables, by eight bits: the first eight, or the eight after a leading 1111.
struct VLCAltEntry {
  uint8_t length = 0xFF;
  uint8_t run = 0xFF;
  uint8_t amplitude = 0xFF;
  uint8_t isSigned = 0xFF;

  bool operator==(const VLCAltEntry&) const = default;
};

extern const std::array<VLCAltEntry, 256> kVLCAltShortTable;
extern const std::array<VLCAltEntry, 256> kVLCAltLongTable;

}  // namespace da100
