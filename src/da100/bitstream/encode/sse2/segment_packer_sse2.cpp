#include "da100/bitstream/encode/sse2/segment_packer_sse2.h"

#include <algorithm>
#include <bit>
#include <span>

#include "da100/bitstream/codes/big_endian_bits.h"
#include "platform/sse2.h"

namespace da100 {
namespace {

// The last 64 bits of each area, in which all its free space lies.
constexpr auto kAreaTails = [] {
  std::array<uint16_t, kBlocksPerSegment> tails{};
  for (int i = 0; i < kBlocksPerSegment; ++i) tails[i] = AreaOffset(i) + (AreaBits(i) - kWordBits) / 8;
  return tails;
}();

// Between the codes of two blocks lie the end of one and the header of the next, together as long as this
// pair's code. So the pair takes each block's DC place in the list, and one loop writes all eight blocks. The
// end-of-block code that this puts before the first block is never placed.
constexpr int kBoundaryStandIn = PairIndex(0, kMaxAmplitude);
constexpr CodeWord kStandInCode = EscapedAmplitude(kMaxAmplitude).Then(SignBit(1));
static_assert(kStandInCode.length == kEndOfBlock.length + BlockHeader::kBits);

// Appends bits without a branch: each write stores a whole word, from the byte that it starts in. The bits
// of that byte which were written before come from `recent_`, and what lands after the new ones is junk.
class StringWriter {
 public:
  static constexpr unsigned kMaxLength = kWordBits - 7;  // of one write

  StringWriter(uint8_t* bytes, unsigned position) : bytes_(bytes), position_(position) {}

  unsigned Position() const { return position_; }

  void Write(uint64_t bits, unsigned length) {
    recent_ = recent_ << length | bits;
    StoreBits(bytes_ + position_ / 8, std::rotr(recent_, position_ % 8 + length));
    position_ += length;
  }

 private:
  uint8_t* bytes_;
  unsigned position_;
  uint64_t recent_ = 0;
};

// What to write for one entry of a list: the code word of a pair, with some bits flipped. They are its sign,
// or all that turns the stand-in into a boundary.
struct Entry {
  uint16_t pair;
  uint16_t flips;

  uint32_t Word() const { return kEncodeCodeWords[pair] ^ flips; }
  unsigned Length() const { return kEncodeCodeLengths[pair]; }
};

using Entries = std::array<Entry, kCoefficientsPerMacroblock>;

DA100_INLINE Entries ListEntries(const MacroblockRecord& record, const SymbolList& list) {
  Entries entries;
  for (int i = 0; i < list.blockStart.back(); i += 8) {
    const __m128i pairs = Load(&list.symbols[i]);
    const __m128i hasCode = _mm_min_epi16(pairs, Splat16(1));
    const __m128i signs = _mm_and_si128(Load(&list.signs[i]), hasCode);
    Store(&entries[i], _mm_unpacklo_epi16(pairs, signs));
    Store(&entries[i + 4], _mm_unpackhi_epi16(pairs, signs));
  }
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    const CodeWord boundary = kEndOfBlock.Then({record.Header(b).Bits(), BlockHeader::kBits});
    entries[list.blockStart[b]] = {kBoundaryStandIn,
                                   static_cast<uint16_t>(kStandInCode.bits ^ boundary.bits)};
  }
  return entries;
}

// Out of line, so that the loop which seldom needs it keeps its registers.
[[gnu::noinline]] StringWriter WriteEach(StringWriter writer, std::span<const Entry> entries) {
  for (const Entry& entry : entries) writer.Write(entry.Word(), entry.Length());
  return writer;
}

}  // namespace

// Writes the bit strings of the macroblock's blocks end to end, and answers where each starts.
SegmentPackerSSE2::StringStarts SegmentPackerSSE2::WriteStrings(int m, const MacroblockRecord& record,
                                                                const SymbolList& list) {
  const size_t count = list.blockStart.back();
  const Entries entries = ListEntries(record, list);

  // Four codes nearly always go in one write.
  constexpr size_t kBatch = 4;
  std::array<unsigned, kCoefficientsPerMacroblock> positions;
  StringWriter writer(strings_.data(), m * kMacroblockBytes * 8);
  for (size_t first = 0; first < count; first += kBatch) {
    uint64_t batch = 0;
    unsigned end = writer.Position();
    for (size_t k = 0; k < kBatch; ++k) {
      const Entry& entry = entries[first + k];
      positions[first + k] = end;
      batch = batch << entry.Length() | entry.Word();
      end += entry.Length();
    }
    if (end - writer.Position() <= StringWriter::kMaxLength) [[likely]] {
      writer.Write(batch, end - writer.Position());
    } else {
      writer = WriteEach(writer, {&entries[first], kBatch});
    }
  }
  writer.Write(kEndOfBlock.bits, kEndOfBlock.length);

  StringStarts starts;
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    starts[b] = positions[list.blockStart[b]] + kEndOfBlock.length;
  }
  starts.back() = writer.Position();
  return starts;
}

// Pass 1. The last 64 bits of the area are stored whole, as passes 2 and 3 will load them.
void SegmentPackerSSE2::PlaceInOwnArea(int block, unsigned start, int length) {
  const int areaBits = AreaBits(block);
  const int headBits = areaBits - kWordBits;  // 16 or 0
  const int placed = std::min(length, areaBits);
  const int padded = std::max<int>(kWordBits, (placed + 7) & ~7);

  uint8_t* tail = segment_ + kAreaTails[block];
  const uint64_t kept = LoadBits(tail) & ~FirstBits(padded - headBits);
  StoreBits(tail - headBits / 8, PeekBits(strings_.data(), start));
  StoreBits(tail, kept | (PeekWord(strings_.data(), start + headBits) & FirstBits(placed - headBits)));

  unplacedStart_[block] = start + placed;
  unplaced_[block] = length - placed;
  room_[block] = areaBits - placed;
  hasUnplaced_ |= uint64_t{length > areaBits} << block;
  hasRoom_ |= uint64_t{length < areaBits} << block;
}

// Pairs the first block that has bits left with the first area that has room, among those `sharing`.
void SegmentPackerSSE2::DistributeBits(uint64_t sharing) {
  uint64_t sources = hasUnplaced_ & sharing;
  uint64_t targets = hasRoom_ & sharing;
  while (sources != 0 && targets != 0) {
    const int from = std::countr_zero(sources);
    const int to = std::countr_zero(targets);
    const int unplaced = unplaced_[from];
    const int room = room_[to];
    const int count = std::min(unplaced, room);

    uint8_t* tail = segment_ + kAreaTails[to];
    const uint64_t old = LoadBits(tail);
    const uint64_t bits = PeekWord(strings_.data(), unplacedStart_[from]) >> (kWordBits - room);
    const uint64_t mask = FirstBits(count) >> (kWordBits - room);
    StoreBits(tail, old ^ ((old ^ bits) & mask));

    unplacedStart_[from] += count;
    unplaced_[from] = unplaced - count;
    room_[to] = room - count;
    // Each set loses its first member if that is used up.
    sources &= sources - (unplaced <= room);
    targets &= targets - (room <= unplaced);
  }
  hasUnplaced_ = (hasUnplaced_ & ~sharing) | sources;
  hasRoom_ = (hasRoom_ & ~sharing) | targets;
}

void SegmentPackerSSE2::AddMacroblock(int m, const MacroblockRecord& record, const SymbolList& list) {
  const StringStarts starts = WriteStrings(m, record, list);
  const int first = m * kBlocksPerMacroblock;
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    PlaceInOwnArea(first + b, starts[b], starts[b + 1] - starts[b]);
  }
  DistributeBits(uint64_t{0xFF} << first);
}

}  // namespace da100
