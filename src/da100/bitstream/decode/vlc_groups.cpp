/*
 * Decodes each of the 4096 windows code by code at compile time, which leaves TakeGroup a mere
 * lookup.
 */
#include "da100/bitstream/decode/vlc_groups.h"

#include "da100/bitstream/codes/vlc_lookup.h"

namespace da100 {

constexpr VLCGroups kVLCGroups = [] {
  constexpr int kEnd = VLCWideEntry::kEndOfBlockRun;
  VLCGroups groups{};
  for (uint32_t group = 0; group < groups.length.size(); ++group) {
    int length = 0, skip = kEnd, advance = 0;
    while (advance < kEnd) {
      // The cast drops the codes already taken. Zeros fill in below, but a code that needs them
      // fails the length test.
      const uint16_t window = group << (kMaxCodeBits - VLCGroups::kWindowBits + length);
      const VLCWideEntry code = kVLCTablesWide.Find(window);
      if (length + code.length > VLCGroups::kWindowBits) break;
      if (length == 0) skip = code.run == kEnd ? 0 : code.run;
      if (code.run != kEnd) {
        // After runs of 2 and 1, skip is 2 and the second code lands in lane 3 + 1 - 2 = 2.
        const int lane = advance + code.run - skip;
        if (lane >= VLCGroups::kSpan) break;
        groups.amplitudes[group][lane] = code.amplitude;
      }
      length += code.length;
      advance += code.run + 1;
    }
    groups.length[group] = length;
    groups.skip[group] = skip;
    groups.advance[group] = advance;
  }
  return groups;
}();

}  // namespace da100
