#include "da100/bitstream/decode/segment_decoder_sse2.h"

#include <algorithm>
#include <bit>

#include "da100/bitstream/codes/big_endian_bits.h"
#include "da100/bitstream/codes/vlc_lookup.h"
#include "da100/bitstream/decode/vlc_groups.h"
#include "platform/sse2.h"

namespace da100 {
namespace {

using BlockSet = uint64_t;  // a bit for each of the segment's blocks

enum Origin { kOwnArea, kSpare };

// A block as far as it has been decoded, and the bits that it has been given but has not used yet.
struct BlockReader {
  __m128i scale;
  int16_t* coeffs;
  size_t next;    // the scan index that the next run starts from
  uint64_t bits;  // at the top
  unsigned count;

  // A code has landed beyond the block, as the end-of-block code does.
  bool Complete() const { return next > kBlockSize; }

  // Answers false when the block is complete, or when the code is cut: longer than the bits at hand. The
  // bits below those may be anything, as a code that fits does not depend on them.
  template <Origin kOrigin>
  DA100_INLINE bool TakeCode() {
    uint32_t window = bits >> (kWordBits - kMaxCodeBits);
    // The escape for amplitude +0, which no valid stream holds, is read there as the escape for run 0.
    if (kOrigin == kOwnArea && window == kFirstAmpEscapeWindow) window = kFirstRunEscapeWindow;
    const VLCWideEntry code = kVLCTablesWide.Find(window);
    if (code.length > count) return false;
    Advance(code.length, code.run + 1);
    if (Complete()) return false;
    coeffs[next - 1] = static_cast<int16_t>(code.amplitude * _mm_extract_epi16(scale, 0));
    return true;
  }

  // Like TakeCode, for all the short codes in the next window. The whole span is stored: its lanes past the
  // last code are zeros, as the cleared block is there. A long code, or a span that would reach past the
  // block, is left to TakeCode.
  //
  // An end-of-block code can only be the last of a group. So a block does not end within the bits of a group
  // that is cut, and all of that group can wait for more bits.
  template <Origin kOrigin>
  DA100_INLINE bool TakeGroup() {
    const size_t group = bits >> (kWordBits - VLCGroups::kWindowBits);
    const size_t start = next + kVLCGroups.skip[group];
    if (start + VLCGroups::kSpan > kBlockSize) [[unlikely]] {
      return TakeCode<kOrigin>();
    }
    if (kVLCGroups.length[group] > count) return false;
    Advance(kVLCGroups.length[group], kVLCGroups.advance[group]);
    const __m128i bytes = LoadLow(&kVLCGroups.amplitudes[group]);
    const __m128i amplitudes = _mm_srai_epi16(_mm_unpacklo_epi8(bytes, bytes), 8);
    Store(coeffs + start, _mm_mullo_epi16(amplitudes, scale));
    return !Complete();
  }

  void Advance(unsigned length, size_t positions) {
    bits <<= length;
    count -= length;
    next += positions;
  }
};

// Pass 1. The bits left over are the area's free space if the block is complete, with zeros below them.
DA100_INLINE BlockReader DecodeOwnArea(const uint8_t* area, unsigned areaBits, int scale, int16_t* coeffs) {
  BlockReader block = {Splat16(scale), coeffs, 1, LoadBits(area) << BlockHeader::kBits,
                       areaBits - BlockHeader::kBits};
  // A long area has 68 bits of codes. Once the first are gone, all the rest are in its last word, which is
  // loaded in place of the first: no read leaves the area.
  while (block.count > kWordBits && block.TakeGroup<kOwnArea>()) continue;
  block.bits = std::rotr(LoadBits(area + (areaBits - kWordBits) / 8), block.count) & FirstBits(block.count);
  if (!block.Complete()) {
    while (block.TakeGroup<kOwnArea>()) continue;
  }
  return block;
}

// The free space of a macroblock's areas, joined.
class SpareBits {
 public:
  // Without a branch, as it is a coin toss whether a block is complete.
  void AppendFreeSpace(const BlockReader& block) {
    const uint64_t ifComplete = -uint64_t{block.Complete()};
    const uint64_t bits = block.bits & ifComplete;
    const unsigned used = end_ % 8;
    uint8_t* to = &bytes_[end_ / 8];
    end_ += block.count & ifComplete;
    StoreBits(to, uint64_t{to[0]} << 56 | bits >> used);
    StoreBits(to + 8, bits << 8 << (56 - used));  // in two shifts, since one by 64 is undefined
  }

  // Continues the `open` blocks in order while the bits last. Answers those that are still not complete.
  DA100_INLINE BlockSet DecodeOverflow(BlockSet open, BlockReader* blocks) {
    unsigned position = read_;
    while (open != 0 && position < end_) {
      BlockReader& saved = blocks[std::countr_zero(open)];
      const unsigned taken = std::min(end_ - position, kWordBits - saved.count);
      BlockReader block = {saved.scale, saved.coeffs, saved.next,
                           saved.bits | PeekWord(bytes_.data(), position) >> saved.count,
                           saved.count + taken};
      position += taken;
      while (block.TakeGroup<kSpare>()) continue;
      if (block.Complete()) {
        position -= block.count;  // the bits after its end serve the next block
        open &= open - 1;
      } else {
        saved.next = block.next;
        saved.bits = block.bits & FirstBits(block.count);
        saved.count = block.count;
      }
    }
    read_ = position;
    return open;
  }

 private:
  std::array<uint8_t, kDIFBlockBytes> bytes_ = {};  // at most 60 are free; the rest is room for whole words
  unsigned read_ = 0;
  unsigned end_ = 0;
};

}  // namespace

void DA100VideoSegmentDecodeIntelSSE2::DecodeSegment(const uint8_t* segment, int16_t* coeffs,
                                                     SegmentModes& mbInfo) {
  std::array<BlockReader, kBlocksPerSegment> blocks;
  std::array<SpareBits, kMacroblocksPerSegment> spares;
  std::array<BlockSet, kMacroblocksPerSegment> openIn;
  mbInfo = {};
  for (int m = 0; m < kMacroblocksPerSegment; ++m) {
    const int step = QuantStep(segment, m);
    const int first = m * kBlocksPerMacroblock;
    unsigned modes = 0, incomplete = 0;
#pragma GCC unroll 8
    for (int b = 0; b < kBlocksPerMacroblock; ++b, coeffs += kBlockSize) {
      const uint8_t* area = segment + m * kDIFBlockBytes + AreaOffset(b);
      const BlockHeader header = BlockHeader::Read(area);
      coeffs[0] = header.dc;
      modes |= header.mode << b;
      BlockReader block = DecodeOwnArea(area, AreaBits(b), step << header.blockClass, coeffs);
      incomplete |= !block.Complete() << b;
      spares[m].AppendFreeSpace(block);
      blocks[first + b] = block;
    }
    mbInfo[m] = modes;
    openIn[m] = BlockSet{incomplete} << first;
  }

  // Passes 2 and 3.
  BlockSet open = 0;
  for (int m = 0; m < kMacroblocksPerSegment; ++m) open |= spares[m].DecodeOverflow(openIn[m], blocks.data());
  for (SpareBits& spare : spares) open = spare.DecodeOverflow(open, blocks.data());

  // In an overfull segment, a group that was waiting for more bits may still begin with whole codes.
  for (; open != 0; open &= open - 1) {
    while (blocks[std::countr_zero(open)].TakeCode<kSpare>()) continue;
  }
}

}  // namespace da100
