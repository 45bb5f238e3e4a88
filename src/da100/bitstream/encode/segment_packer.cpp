/*
 * Writes each block as a header, its AC codes and an end code into a buffer of its own, then
 * spreads those bits over the fixed areas of the segment. Three passes widen the choice of areas
 * from the block's own to its macroblock's and then to the whole segment's. The counts of placed
 * and used bits carry over between passes, so each resumes where the last one stopped. The records
 * must already hold their header classes.
 */
#include "da100/bitstream/encode/segment_packer.h"

#include <algorithm>
#include <cstdlib>

#include "da100/bitstream/codes/encode_codes.h"
#include "da100/bitstream/encode/macroblock_quantizer.h"

namespace da100 {
namespace {

// Writes `word` at bit `position`, and answers the position after it.
int FlushBits(CodeWord word, uint8_t* to, int position) {
  // The highest bits go first, and each turn fills at most the rest of one byte. Six bits at
  // position 5 put three into the low end of byte 0 with mask 0x07, then three into the top of
  // byte 1 with mask 0xE0.
  while (word.length > 0) {
    const int room = 8 - position % 8;
    const int count = std::min(word.length, room);
    word.length -= count;
    const unsigned mask = ((1u << count) - 1) << (room - count);
    to[position / 8] = (to[position / 8] & ~mask) | (word.bits >> word.length << (room - count) & mask);
    position += count;
  }
  return position;
}

// A block's bits, and the area that is its own.
struct BlockPlacement {
  uint8_t blockCode[kMaxBlockBits / 8];
  int blockBits;
  // How far the block has been copied out. The block is finished when this equals its bit count.
  int blockPlacedBits;
  uint8_t* area;
  int areaBits;
  int areaUsedBits;
};

int WriteCodeString(BlockHeader header, std::span<const int16_t> block, uint8_t* to) {
  int length = FlushBits({header.Bits(), BlockHeader::kBits}, to, 0);
  ForEachPair(block, [&](int run, int amplitude) {
    const int pair = PairIndex(run, std::abs(amplitude));
    // The lowest bit of a code carries the sign, and the table's length already includes it.
    const CodeWord code = {kEncodeCodeWords[pair] | (amplitude < 0), kEncodeCodeLengths[pair]};
    // Room for the end code is always kept back. The first code that does not fit ends the block,
    // even if a later one is shorter, since leaving out one pair would shift all that follow.
    if (length + code.length + kEndOfBlock.length > kMaxBlockBits) return false;
    length = FlushBits(code, to, length);
    return true;
  });
  return FlushBits(kEndOfBlock, to, length);
}

// Moves what is left of each block, in order, into the room that is left in their areas.
void Place(std::span<BlockPlacement> blocks) {
  for (BlockPlacement& from : blocks) {
    for (BlockPlacement& to : blocks) {
      // This is zero when the block is finished or the area is full, so such pairs pass without
      // effect.
      const int count = std::min(from.blockBits - from.blockPlacedBits, to.areaBits - to.areaUsedBits);
      CopyBits(from.blockCode, from.blockPlacedBits, to.area, to.areaUsedBits, count);
      from.blockPlacedBits += count;
      to.areaUsedBits += count;
    }
  }
}

// The three passes differ only in how many blocks share their areas.
void DistributeBits(std::span<BlockPlacement> blocks) {
  // A block's own area comes first, so that another block's overflow only gets what the owner
  // leaves. A block of 120 bits with an area of 80 puts 80 there, and the other 40 look for room
  // in its macroblock before they go further.
  for (const int sharing : {1, kBlocksPerMacroblock, kBlocksPerSegment}) {
    for (int first = 0; first < kBlocksPerSegment; first += sharing) Place(blocks.subspan(first, sharing));
  }
}

}  // namespace

void CopyBits(const uint8_t* src, int srcBitPos, uint8_t* dst, int dstBitPos, int count) {
  for (const int end = srcBitPos + count; srcBitPos < end;) {
    const int inByte = 8 - srcBitPos % 8;
    const int length = std::min(inByte, end - srcBitPos);
    // Bits already copied may still stand above the wanted ones after the shift. The writer masks
    // them off by the length.
    dstBitPos = FlushBits({uint32_t{src[srcBitPos / 8]} >> (inByte - length), length}, dst, dstBitPos);
    srcBitPos += length;
  }
}

void PackSegment(const SegmentRecords& records, uint8_t* segment) {
  // The counters must start at zero, as every pass adds to them.
  std::array<BlockPlacement, kBlocksPerSegment> blocks = {};
  for (int i = 0; i < kBlocksPerSegment; ++i) {
    const MacroblockRecord& record = records[i / kBlocksPerMacroblock];
    const int b = i % kBlocksPerMacroblock;
    blocks[i].blockBits = WriteCodeString(record.Header(b), record.Block(b), blocks[i].blockCode);
    blocks[i].area = segment + AreaOffset(i);
    blocks[i].areaBits = AreaBits(i);
  }
  DistributeBits(blocks);
}

}  // namespace da100
