/*
 * Works out which coded lines the rows of each host region correspond to. ChooseLineLayout checks
 * resolution and field order, has LayoutOfFieldOrder turn first-line numbers into offsets, and
 * halves the result for a quarter picture. Afterwards CodedLinesLieInPicture tells whether the
 * coded lines fit uncut, and OverlapOf gives the rows that a region shares with them.
 */
#include "codec/dormant/line_layout.h"

#include <algorithm>
#include <optional>

#include "codec/formats/field_orders.h"

namespace da100 {
namespace {

// How many lines below the host's field the coded one starts, less the lines that the codec adds above it.
int32_t FieldOffset(uint32_t codedFirstLine, uint32_t hostFirstLine, uint32_t addedLines) {
  const auto offset = static_cast<int32_t>(codedFirstLine - hostFirstLine - addedLines);
  return std::clamp(offset, -kMaxLayoutDimension, kMaxLayoutDimension);
}

std::optional<LineLayout> LayoutOfFieldOrder(const CompInfo_t& codec, const RasterInfo_t& raster,
                                             int32_t canonical) {
  const int32_t field1 =
      FieldOffset(codec.field1FirstLine, raster.field1FirstLine, codec.param10 + codec.param11);
  const int32_t field2 = FieldOffset(codec.field2FirstLine, raster.field2FirstLine, codec.param10);
  // A progressive picture's offset is shared between its even and its odd lines.
  const int32_t odd = field1 / 2;
  // Taking the rest instead of halving again keeps the sum exact: an offset of 5 becomes 2 for the
  // odd and 3 for the even lines.
  const int32_t even = field1 - odd;
  const int32_t fields = raster.fieldCount;
  const int32_t lines = raster.lineCount;
  const int32_t codedField = codec.codedHeight;
  const int32_t codedFrame = codec.codedHeight * codec.fieldCount;

  switch (raster.fieldOrder) {
    case BFO_Interleaved:
    case BFO_InterleavedSD:
    // One region holds the whole frame, so the offsets of its two fields add up: 1 and 1 shift it
    // by 2 rows.
    case BFO_Progressive: return {{canonical * fields, lines * fields, codedFrame, {field1 + field2}}};
    case BFO_Field1First: return {{canonical, lines, codedFrame / 2, {field1, field2}}};
    case BFO_Field2First: return {{canonical, lines, codedFrame / 2, {field2, field1}}};
    case BFO_EvenLinesFirst: return {{canonical / 2, lines / 2, codedFrame / 2, {even, odd}}};
    case BFO_OddLinesFirst: return {{canonical / 2, lines / 2, codedFrame / 2, {odd, even}}};
    case BFO_Field1Only: return {{canonical, lines, codedField, {field1}}};
    case BFO_Field2Only: return {{canonical, lines, codedField, {field2}}};
    case BFO_EvenLinesOnly: return {{canonical, lines, codedField / 2, {even}}};
    case BFO_OddLinesOnly: return {{canonical, lines, codedField / 2, {odd}}};
    default: return std::nullopt;
  }
}

}  // namespace

bool LineLayout::CodedLinesLieInPicture() const {
  return std::ranges::all_of(
      offsets, [this](int32_t offset) { return offset >= 0 && offset + codedLines <= pictureLines; });
}

LineLayout::Overlap LineLayout::OverlapOf(size_t region, bool wantsCanonicalLines) const {
  const int32_t rowOfLine0 = canonicalLines + offsets[region];
  const int32_t top = wantsCanonicalLines && rowOfLine0 <= 0 ? 0 : canonicalLines;
  const int32_t first = std::max(top, rowOfLine0);
  const int32_t end = std::min(HostRows(), rowOfLine0 + codedLines);
  // With no common row the result is all zero, which makes PaintBlackAround blacken the whole
  // region.
  return first < end ? Overlap{first, first - rowOfLine0, end - first} : Overlap{};
}

CodecResult ChooseLineLayout(const CompInfo_t& codec, const RasterInfo_t& raster, int32_t canonicalLines,
                             LineLayout& layout) {
  if (raster.resolution != RES_Full) {
    if (raster.resolution != RES_Half && raster.resolution != RES_Quarter) return CMR_UnknownResolution;
    if (!IsOneOf(raster.fieldOrder, kOneFieldOrders | kAlternateLinesOrders)) return CMR_UnknownFieldOrder;
  }
  std::optional<LineLayout> chosen = LayoutOfFieldOrder(codec, raster, canonicalLines);
  if (!chosen) return CMR_UnknownFieldOrder;

  layout = std::move(*chosen);
  if (raster.resolution == RES_Quarter) {  // half of the field's lines, never below the top of the picture
    layout.codedLines /= 2;
    // An offset of -6 becomes -3, and one of 4 becomes 0.
    layout.offsets[0] = std::min(layout.offsets[0] / 2, 0);
  }
  return CMR_Success;
}

}  // namespace da100
