#include "da100/bitstream/codes/encode_codes.h"

#include <algorithm>

namespace da100 {
namespace {

constexpr PairTable<CodeWord> kPairCodes = [] {
  PairTable<CodeWord> table{};
  CodeWord* codes = table.data();
  for (int run = 0; run <= kMaxRun; ++run) codes[PairIndex(run, 0)] = EscapedRun(run);
  for (int amp = 1; amp <= kMaxAmplitude; ++amp) codes[amp] = EscapedAmplitude(amp).Then(SignBit(amp));
  for (const VLCCodeEntry& entry : kVLCCodes) {
    if (entry.kind == VLCK_ZeroAmp) codes[PairIndex(entry.run, 0)] = entry.code;
    if (entry.kind == VLCK_Signed) {
      codes[PairIndex(entry.run, entry.amp)] = entry.code.Then(SignBit(entry.amp));
    }
  }
  // A pair without a code of its own is written as two: its zeros, and its amplitude at run 0.
  for (int run = 1; run <= kMaxRun; ++run) {
    const CodeWord zeros = codes[PairIndex(run - 1, 0)];
    CodeWord* row = codes + PairIndex(run, 0);
    for (int amp = 1; amp <= kMaxAmplitude; ++amp) {
      if (row[amp].length == 0) row[amp] = zeros.Then(codes[amp]);
    }
  }
  return table;
}();

// `entry(row, amplitude)` is given the codes of one run.
template <class T, class Entry>
constexpr PairTable<T> MakePairTable(Entry entry) {
  PairTable<T> table{};
  for (int run = 0; run <= kMaxRun; ++run) {
    T* row = &table[PairIndex(run, 0)];
    const CodeWord* codes = &kPairCodes[PairIndex(run, 0)];
    for (int amp = 1; amp <= kMaxAmplitude; ++amp) row[amp] = entry(codes, amp);
  }
  return table;
}

}  // namespace

constexpr PairTable<uint8_t> kEncodeCodeLengths =
    MakePairTable<uint8_t>([](const CodeWord* row, int amp) { return row[amp].length; });

constexpr PairTable<uint32_t> kEncodeCodeWords =
    MakePairTable<uint32_t>([](const CodeWord* row, int amp) { return row[amp].bits; });

constexpr PairTable<uint32_t> kPairCosts = MakePairTable<uint32_t>([](const CodeWord* row, int amp) {
  // A run is charged what it adds to the code of amplitude 1, up to the most that a listed run adds.
  constexpr int kMaxRunCharge = 7;
  constexpr const CodeWord* kNoRun = kPairCodes.data();
  const int runCharge = std::min(row[1].length - kNoRun[1].length, kMaxRunCharge);
  return (kNoRun[amp].length + runCharge) << kFloorShift | row[amp].length;
});

}  // namespace da100
