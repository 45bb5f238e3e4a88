/*
 * Fills a macroblock record from the picture planes and carries out the scalar steps on it around
 * the transform. Blocks 0 to 3 are luma, 4 and 5 Cr, 6 and 7 Cb, and the other steps rely on that
 * order. Field reordering moves samples, so it belongs before the transform, while the macroblock
 * class needs the finished block classes. The last step reuses the class field for the header,
 * after which the activity classes are gone.
 */
#include "da100/bitstream/encode/macroblock_record.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "da100/bitstream/encode/quantizer_steps.h"
#include "platform/sse2.h"

namespace da100 {
namespace {

// The pitch counts samples, not bytes. The copy is packed, with each row directly after the one
// before.
void CopyBlock(const int16_t* from, ptrdiff_t pitch, int16_t* to) {
  for (int y = 0; y < kBlockSide; ++y) {
    std::memcpy(to + y * kBlockSide, from + y * pitch, kBlockSide * sizeof *to);
  }
}

// The segments that come next lie there, and another core may have written their samples.
DA100_INLINE void PrefetchToTheRight(const int16_t* block, ptrdiff_t pitch) {
  for (int y = 0; y < kBlockSide; ++y) Prefetch(block + y * pitch, kCacheLineBytes);
}

}  // namespace

void GatherMacroblock(const MacroblockSource& source, MacroblockRecord& record) {
  const int pitch = source.pitch;
  // In the bottom row the lower blocks lie to the right of the upper ones.
  const int lumaLower = source.bottomRow ? 2 * kBlockSide : kBlockSide * pitch;
  // In the bottom row the four luma blocks start at columns 0, 8, 16 and 24 of the same lines, and
  // the two blocks of each chroma plane at columns 0 and 8.
  const int chromaLower = source.bottomRow ? kBlockSide : kBlockSide * (pitch / 2);
  const auto [y, cb, cr] = std::array{source.luma, source.cb, source.cr};
  const std::array<const int16_t*, kBlocksPerMacroblock> corners = {
      y,  y + kBlockSide,  y + lumaLower, y + lumaLower + kBlockSide, cr, cr + chromaLower,
      cb, cb + chromaLower};
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    const int blockPitch = b < kFirstCrBlock ? pitch : pitch / 2;
    CopyBlock(corners[b], blockPitch, record.Block(b).data());
    const bool rightLuma = b < kFirstCrBlock && b % 2 == 1;  // shares its rows with the left one
    if (!rightLuma) PrefetchToTheRight(corners[b], blockPitch);
  }
}

void ReorderFields(MacroblockRecord& record) {
  for (BlockFlags& flags : record.flags) flags.m0 = true;
  for (const auto& [upper, lower] : {std::pair{0, 2}, {1, 3}, {4, 5}, {6, 7}}) {
    // Both blocks are copied out first, because each result takes lines from both and would
    // overwrite its own source.
    int16_t lines[2 * kBlockSize];
    std::ranges::copy(record.Block(upper), lines);
    std::ranges::copy(record.Block(lower), lines + kBlockSize);
    CopyBlock(lines, 2 * kBlockSide, record.Block(upper).data());
    CopyBlock(lines + kBlockSide, 2 * kBlockSide, record.Block(lower).data());
  }
}

void ClassifyMacroblock(const RateParameters& rate, MacroblockRecord& record) {
  int weight = 0;
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    const ByClass& weights =
        b < kFirstCrBlock ? rate.classWeightY : (b < kFirstCbBlock ? rate.classWeightCr : rate.classWeightCb);
    weight += weights[record.flags[b].blockClass];
  }
  record.mbClass = 0;
  // The class is the number of limits that the weight does not exceed. With limits 24, 16 and 8, a
  // weight of 30 gives class 0, 20 gives 1 and 8 gives 3, so heavily weighted detail ends in the
  // low classes.
  for (const int limit : rate.mbClassLimits) record.mbClass += weight <= limit;
}

bool AssignQNOAndClasses(MacroblockRecord& record) {
  record.qno = kEncodeStepQNO[record.stepIndex];
  for (BlockFlags& flags : record.flags) {
    // The gain and the step's own class both stand for doublings, so they add up. Step index 8 is
    // QNO 5 with class 1, and a block with gain 1 gets header class 2. On failure the blocks
    // before this one already hold their header classes.
    const int headerClass = flags.gain + kEncodeStepClass[record.stepIndex];
    if (headerClass > BlockHeader::kMaxClass) return false;
    flags.blockClass = headerClass;
  }
  // From here on only block 0 tells the DCT mode. The others lose it, so whatever depends on their
  // mode bit must come earlier.
  for (int b = 1; b < kBlocksPerMacroblock; ++b) record.flags[b].m0 = true;
  return true;
}

}  // namespace da100
