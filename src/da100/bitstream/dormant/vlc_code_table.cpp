/*
 * Parses the listed codes into two structures: a tree, which reading walks bit by bit, and an
 * array of entries with an index by run and magnitude, which writing searches. A pair without an
 * entry falls back on an escape, or on two codes joined into one word. Each word is checked
 * against the end of its area before its first bit is written, so a failed write leaves the string
 * as it was. The table must be parsed before it can read or write listed codes.
 */
#include "da100/bitstream/dormant/vlc_code_table.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace da100 {
namespace {

constexpr int kMaxEscapedRun = (1 << kEscapedRunBits) - 1;

// SetBit's answer is ignored and the position moves on regardless, so the caller's area has to lie
// within the string.
int Write(BitString& string, int position, CodeWord word) {
  for (int bit = word.length - 1; bit >= 0; --bit) string.SetBit(word.bits >> bit & 1, position++);
  return position;
}

int WriteIfItFits(BitString& string, int position, std::optional<CodeWord> word, int areaEnd) {
  if (!word) return kBadCode;
  const int failure = CheckCodeFit(position, areaEnd, word->length);
  return failure != 0 ? failure : Write(string, position, *word);
}

std::optional<CodeWord> RunEscapeCode(int run) {
  if (run < 0 || run > kMaxEscapedRun) return std::nullopt;
  return EscapedRun(run);
}

std::optional<CodeWord> AmpEscapeCode(int amplitude) {
  if (amplitude < -kMaxAmplitude || amplitude > kMaxAmplitude) return std::nullopt;
  return EscapedAmplitude(std::abs(amplitude)).Then(SignBit(amplitude));
}

// The codes of those lengths, by the last eight of a window's first `maxLength` bits.
constexpr std::array<VLCAltEntry, 256> BuildVLCAltTables(int minLength, int maxLength) {
  std::array<VLCAltEntry, 256> table;
  for (const VLCCodeEntry& entry : kVLCCodes) {
    if (entry.code.length < minLength || entry.code.length > maxLength) continue;
    const bool isSigned = entry.kind != VLCK_EndOfBlock && entry.kind != VLCK_ZeroAmp;
    const int spare = maxLength - entry.code.length;
    // A code fills every index that starts with it: 010 of at most 8 bits fills 64 to 95. The
    // remainder drops the leading 1111 of a 12-bit window. The length counts the sign bit, but the
    // index does not.
    std::fill_n(&table[(entry.code.bits << spare) % table.size()], 1 << spare,
                VLCAltEntry{static_cast<uint8_t>(entry.code.length + isSigned),
                            static_cast<uint8_t>(entry.run), static_cast<uint8_t>(entry.amp), isSigned});
  }
  return table;
}

}  // namespace

constexpr std::array<VLCAltEntry, 256> kVLCAltShortTable = BuildVLCAltTables(1, 8);
constexpr std::array<VLCAltEntry, 256> kVLCAltLongTable = BuildVLCAltTables(9, 12);

int CheckCodeFit(int position, int areaEnd, int length) {
  // An area filled exactly needs no end-of-block code, so 0 left is fine. If that code has 4 bits,
  // 1 to 3 left would strand the block.
  const int left = areaEnd - position - length;
  if (left < 0) return kCodeDoesNotFit;
  return left > 0 && left < kEndOfBlock.length ? kCodeStrandsBlock : 0;
}

std::optional<VLCCodeEntry> ReadCodeLine(std::FILE* stream) {
  char line[256];
  if (!std::fgets(line, sizeof line, stream)) return std::nullopt;
  return ScanCodeLine(line);
}

VLCCodeTable::VLCCodeTable() {
  // Index 0 is a real entry, so an empty place needs another value.
  for (auto& row : codeIndex_) row.fill(-1);
}

bool VLCCodeTable::ParseCodeText(std::span<const std::string_view> text) {
  // The tree comes first: a code whose index SetEntry refuses can already be read.
  return !ForEachCode(text, [this](int index, const VLCCodeEntry& entry) {
    return AddCode(entry) && SetEntry(index, entry);
  });
}

bool VLCCodeTable::AddCode(const VLCCodeEntry& entry) {
  VLCCodeNode* node = &root_;
  for (int bit = entry.code.length - 1; bit >= 0; --bit) {
    // The text lists a few of the codes that an escape already stands for.
    if (node->kind == VLCK_RunEscape || node->kind == VLCK_AmpEscape) return true;
    // This overwrites the kind of a shorter code on the path, so apart from the escapes no code
    // may begin another. An escape may also come after the codes below it, as ReadCode stops at
    // its node.
    node->kind = VLCK_Internal;
    std::unique_ptr<VLCCodeNode>& child = node->child[entry.code.bits >> bit & 1];
    if (!child) child.reset(new (std::nothrow) VLCCodeNode);
    if (!child) return false;
    node = child.get();
  }
  node->kind = entry.kind;
  node->run = entry.run;
  node->amp = entry.amp;
  return true;
}

bool VLCCodeTable::SetEntry(int index, const VLCCodeEntry& entry) {
  if (index < 0 || index >= std::ssize(entries_)) return false;
  entries_[index] = entry;
  // A pair outside the index is stored all the same, but ListedCode will not find it. Of two
  // entries with one pair, the later wins.
  if (IsIndexed(entry.run, entry.amp)) codeIndex_[entry.run][entry.amp] = index;
  return true;
}

bool VLCCodeTable::GetEntry(VLCCodeEntry* out, int index) const {
  if (!out || index < 0 || index >= std::ssize(entries_)) return false;
  *out = entries_[index];
  return true;
}

int VLCCodeTable::ReadCode(const BitString& string, int position, int& amplitude, int& run) const {
  if (position < 0) return kBadCode;
  const auto read = [&](int count) {
    int value = 0;
    for (; count > 0; --count, ++position) {
      // Bits past the end read as 0 and still move the position, which lets the last line of
      // ReadCode detect a code that was cut. By then the run and amplitude have been overwritten.
      value = value << 1 | (position < string.GetBitCount() && string.GetBit(position));
    }
    return value;
  };
  const auto withSign = [&](int magnitude) { return read(1) ? -magnitude : magnitude; };

  const VLCCodeNode* node = &root_;
  while (node && node->kind == VLCK_Internal) node = node->child[read(1)].get();
  if (!node || node->kind == VLCK_None) return kBadCode;

  run = node->kind == VLCK_RunEscape ? read(kEscapedRunBits) : node->run;
  switch (node->kind) {
    case VLCK_Signed: amplitude = withSign(node->amp); break;
    // The argument is read before the call, so the magnitude's bits come before the sign.
    case VLCK_AmpEscape: amplitude = withSign(read(kEscapedAmpBits)); break;
    default: amplitude = 0;
  }
  return position <= string.GetBitCount() ? position : kBadCode;
}

int VLCCodeTable::WriteCode(BitString* string, int position, int amplitude, int run, int areaEnd) const {
  if (!string) return kBadCode;
  const int result = WriteCodeByEntry(*string, position, amplitude, run, areaEnd);
  // Both fit failures are below kBadCode, so only they go on to end the block. A pair that has no
  // code is answered as bad, with no end written.
  if (result >= kBadCode) return result;
  // Only a lack of room matters here: with 5 bits left, a 4-bit end code strands 1 bit, which is
  // harmless once the block has ended.
  if (CheckCodeFit(position, areaEnd, kEndOfBlock.length) == kCodeDoesNotFit) return kCodeDoesNotFit;
  WriteEndOfBlock(*string, position);
  return areaEnd;
}

int VLCCodeTable::WriteEndOfBlock(BitString& string, int position) {
  return Write(string, position, kEndOfBlock);
}

int VLCCodeTable::WriteRunEscape(BitString& string, int position, int run, int areaEnd) {
  return WriteIfItFits(string, position, RunEscapeCode(run), areaEnd);
}

int VLCCodeTable::WriteAmpEscape(BitString& string, int position, int amplitude, int areaEnd) {
  return WriteIfItFits(string, position, AmpEscapeCode(amplitude), areaEnd);
}

int VLCCodeTable::WriteCodeByLength(BitString& string, int position, int amplitude, int run,
                                    int areaEnd) const {
  return WriteIfItFits(string, position, ListedCode(amplitude, run), areaEnd);
}

int VLCCodeTable::WriteCodeByEntry(BitString& string, int position, int amplitude, int run,
                                   int areaEnd) const {
  std::optional<CodeWord> word = SingleCode(amplitude, run);
  if (!word && run > 0 && run <= kMaxEscapedRun) {
    if (const std::optional<CodeWord> last = SingleCode(amplitude, 0)) {
      // A zero coefficient takes a position itself, hence run - 1: run 20 with amplitude 5 becomes
      // run 19 with amplitude 0, then run 0 with amplitude 5. The first part always exists, as its
      // run is within the escape's range. Joined, the two are checked for fit as one.
      word = SingleCode(0, run - 1)->Then(*last);
    }
  }
  return WriteIfItFits(string, position, word, areaEnd);
}

bool VLCCodeTable::IsIndexed(int run, int64_t magnitude) {
  return run >= 0 && run < kIndexedRuns && magnitude >= 0 && magnitude < kIndexedAmplitudes;
}

std::optional<CodeWord> VLCCodeTable::ListedCode(int amplitude, int run) const {
  // Widened first, because the magnitude of the lowest int does not fit in an int.
  const int64_t magnitude = std::abs(int64_t{amplitude});
  if (!IsIndexed(run, magnitude) || codeIndex_[run][magnitude] < 0) return std::nullopt;
  const CodeWord code = entries_[codeIndex_[run][magnitude]].code;
  // Entries are stored without their sign bit.
  return amplitude != 0 ? code.Then(SignBit(amplitude)) : code;
}

std::optional<CodeWord> VLCCodeTable::SingleCode(int amplitude, int run) const {
  if (const std::optional<CodeWord> listed = ListedCode(amplitude, run)) return listed;
  if (amplitude == 0) return RunEscapeCode(run);
  // The amplitude escape carries no run, so a pair with both parts nonzero and no entry has no
  // single code.
  return run == 0 ? AmpEscapeCode(amplitude) : std::nullopt;
}

std::unique_ptr<VLCCodeTable> g_vlcCodeTable;

// A table that already exists counts as success. A failed build, whether from memory or a bad
// line, is freed, so no partial table is left and the next call starts afresh.
int BuildVLCTables() {
  if (g_vlcCodeTable) return 0;
  g_vlcCodeTable.reset(new (std::nothrow) VLCCodeTable);
  if (g_vlcCodeTable && !g_vlcCodeTable->ParseCodeText()) return 0;
  FreeVLCTables();
  return -1;
}

void FreeVLCTables() { g_vlcCodeTable.reset(); }

}  // namespace da100
