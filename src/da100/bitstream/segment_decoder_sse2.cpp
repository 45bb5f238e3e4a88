/*
 * Decodes a segment in three passes. DecodeOwnArea reads each block from its own area and either
 * completes it, handing the unused bits to the macroblock's SpareBits, or leaves it open with the
 * start of its cut code. DecodeSpill then continues the open blocks, first from their macroblock's
 * spare bits and at the end from those of the whole segment. Coefficients stay in scan order, and
 * places without a code keep what the buffer held.
 */
#include "da100/bitstream/segment_decoder_sse2.h"

#include "da100/bitstream/big_endian_bits.h"
#include "da100/bitstream/vlc_lookup.h"
#include "platform/sse2.h"

namespace da100 {
namespace {

// A block that is waiting for more bits.
struct OpenBlock {
  int16_t* coeffs;
  int last;  // the scan index written last
  int scale;
  uint64_t leftover;  // the start of a cut code, at the top
  int leftoverCount;
};

// The free space of several blocks, joined.
class SpareBits {
 public:
  int Count() const { return end_ - read_; }
  uint64_t Peek() const { return PeekBits(bytes_, read_); }
  void Skip(int count) { read_ += count; }

  // `bits` is zero after the first `count`.
  void Append(uint64_t bits, int count) {
    uint8_t* to = bytes_ + end_ / 8;
    const int used = end_ % 8;
    StoreBits(to, uint64_t{to[0]} << 56 | bits >> used);
    // The `used` bits that the first store pushed out go here. The shift is split in two because
    // with `used` at 0 it would be by 64, which is undefined. Bits after `end_` stay zero, so a
    // peek past the end reads zeros.
    StoreBits(to + 8, bits << 1 << (63 - used));
    end_ += count;
  }

  void Append(SpareBits& other) {
    while (other.Count() > 0) {
      const int count = std::min(other.Count(), kPeekBits);
      Append(other.Peek() & FirstBits(count), count);
      other.Skip(count);
    }
  }

 private:
  uint8_t bytes_[kSegmentBytes] = {};
  unsigned read_ = 0;
  unsigned end_ = 0;
};

// Answers whether the block is complete.
bool DecodeOwnArea(const uint8_t* area, int areaBits, OpenBlock& block, SpareBits& spare) {
  const uint64_t tail = LoadBits(area + areaBits / 8 - 8);
  uint64_t window = LoadBits(area) << BlockHeader::kBits;
  for (int remaining = areaBits - BlockHeader::kBits;;) {
    VLCWideEntry code = kVLCTablesWide.Find(window >> 48);
    if (window >> 48 == kFirstAmpEscapeWindow) code.length = EscapedRun(0).length;
    // Zeros stand in for the bits beyond the area. A cut code cannot pass for a shorter one,
    // because no code is the start of another.
    if (code.length > remaining) {
      block.leftover = window;
      block.leftoverCount = remaining;
      return false;
    }
    remaining -= code.length;
    // An area of 80 bits starts with 68 after the header, more than a window holds. A code of 3
    // bits leaves 65, so the window shifts; one of 4 then leaves 61, and the window becomes `tail`
    // shifted by 3.
    window = remaining > 64 ? window << code.length : remaining ? tail << (64 - remaining) : 0;
    block.last += code.run + 1;
    // The end-of-block code needs no case of its own: its run carries `last` past the block. An
    // overlong run ends the block too, before anything is written outside it.
    if (block.last >= kBlockSize) {
      spare.Append(window, remaining);
      return true;
    }
    block.coeffs[block.last] = static_cast<int16_t>(code.amplitude * block.scale);
  }
}

// Answers whether the block is complete.
bool DecodeSpill(OpenBlock& block, SpareBits& spare) {
  for (;;) {
    const uint64_t window = block.leftover | spare.Peek() >> block.leftoverCount;
    const VLCWideEntry code = kVLCTablesWide.Find(window >> 48);
    if (code.length > block.leftoverCount + spare.Count()) {
      block.leftover = window;
      block.leftoverCount += spare.Count();
      spare.Skip(spare.Count());
      return false;
    }
    // The leftover was too short for a code, so the rest comes from the spare bits: with 5 left
    // over and a code of 9, 4 are skipped.
    spare.Skip(code.length - block.leftoverCount);
    block.leftover = block.leftoverCount = 0;
    block.last += code.run + 1;
    if (block.last >= kBlockSize) return true;
    block.coeffs[block.last] = static_cast<int16_t>(code.amplitude * block.scale);
  }
}

}  // namespace

void DA100VideoSegmentDecodeIntelSSE2::DecodeSegment(const uint8_t* segment, int16_t* coeffs,
                                                     SegmentModes& mbInfo) {
  mbInfo = {};
  OpenBlock open[kBlocksPerSegment];
  int openCount = 0;
  SpareBits segmentSpare;
  for (int m = 0; m < kMacroblocksPerSegment; ++m) {
    const int step = QuantStep(segment, m);
    SpareBits spare;
    int end = openCount;
    for (int b = 0; b < kBlocksPerMacroblock; ++b, coeffs += kBlockSize) {
      const uint8_t* area = segment + m * kDIFBlockBytes + AreaOffset(b);
      const BlockHeader header = BlockHeader::Read(area);
      mbInfo[m] |= header.mode << b;
      coeffs[0] = header.dc;
      // A completed block does not advance `end`, so the next one reuses its slot.
      open[end] = {coeffs, 0, step << header.blockClass, 0, 0};
      end += !DecodeOwnArea(area, AreaBits(b), open[end], spare);
    }
    for (int i = openCount; i < end; ++i) {
      // Blocks still open move down behind those of earlier macroblocks, which keeps them in order
      // for the last pass. `openCount` never overtakes `i`, so no unread entry is lost.
      if (!DecodeSpill(open[i], spare)) open[openCount++] = open[i];
    }
    segmentSpare.Append(spare);
  }
  // A block that is still cut here keeps the coefficients it has.
  for (int i = 0; i < openCount; ++i) DecodeSpill(open[i], segmentSpare);
}

}  // namespace da100
