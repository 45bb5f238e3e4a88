/*
 * Fits the coded lines of a picture into host buffers whose lines start or end elsewhere.
 * SetDataFormats reduces the two formats to a layout of one or two regions and has to succeed
 * first, since a failure leaves the layout empty. Transform then hands the engine either a pointer
 * into the host buffer or a block, which it fills beforehand when encoding. ReverseTransform
 * blackens the host rows that have no coded line and copies the others out of the block, if one is
 * used. Both directions take their row numbers from OverlapOf, so they agree on which host row
 * belongs to which coded line.
 */
#include "codec/transmogrifier/line_layout_transmogrifier.h"

#include <algorithm>

#include "codec/formats/field_orders.h"
#include "codec/transmogrifier/line_helpers.h"

namespace da100 {
namespace {

// Keeps all line and byte arithmetic far from overflow.
constexpr uint32_t kMaxDimension = 16384;

// Rounds away from zero: 5 gives 3 and -5 gives -3. Together with `lines / 2` it adds up to
// `lines` again.
int32_t HalfRoundedUp(int32_t lines) { return lines - lines / 2; }

}  // namespace

// Rows of a host format. For CT_10Bit_2_8, a plane of low bits at a quarter of the pitch comes first.
class CLMTransmogrifier::Region {
 public:
  // The samples start where the last row of low bits ends: 10 rows at a pitch of 400 put them 1000
  // bytes in. For other component types the low plane has a stride of 0, so work on it touches no
  // bytes.
  Region(const UncompressedFormatDesc& format, uint8_t* start, uint32_t width, int32_t rows, size_t rowBytes)
      : format_(format),
        width_(width),
        rows_(rows),
        lowBits_{start, format.componentType == CT_10Bit_2_8 ? rowBytes / 4 : 0},
        samples_{lowBits_.Row(rows), rowBytes} {}

  void Copy(const Region& from, int32_t fromRow, int32_t toRow, int32_t count) const {
    lowBits_.Copy(from.lowBits_, fromRow, toRow, count);
    samples_.Copy(from.samples_, fromRow, toRow, count);
  }

  void PaintBlackAround(int32_t first, int32_t count) const {
    PaintBlack(0, first);
    PaintBlack(first + count, rows_ - first - count);
  }

 private:
  struct Plane {
    uint8_t* Row(int32_t row) const { return start + row * stride; }

    // The two pitches can differ, so rows are copied singly, and the end of a wider destination
    // row keeps what it had.
    void Copy(const Plane& from, int32_t fromRow, int32_t toRow, int32_t count) const {
      const size_t bytes = std::min(stride, from.stride);
      for (int32_t i = 0; i < count; ++i) CopyLines(from.Row(fromRow + i), bytes, Row(toRow + i), bytes, 1);
    }

    uint8_t* start;
    size_t stride;
  };

  void PaintBlack(int32_t first, int32_t count) const {
    std::fill(lowBits_.Row(first), lowBits_.Row(first + count), 0);
    FillBlackLines(format_, samples_.Row(first), width_, count, samples_.stride);
  }

  const UncompressedFormatDesc& format_;
  uint32_t width_;
  int32_t rows_;
  // Has to stay declared ahead of `samples_`, whose initializer calls `lowBits_.Row`.
  Plane lowBits_;
  Plane samples_;
};

CodecResult CLMTransmogrifier::SetDataFormats(IDataFormat& codecFormat, IDataFormat& uncompressedFormat,
                                              CodecOperation_t operation) {
  layout_ = {};
  operation_ = CO_None;
  const std::optional<RasterInfo_t> raster = ReadFormats(codecFormat, uncompressedFormat);
  if (!raster) return CMR_RasterNotFound;
  raster_ = *raster;
  if (host_.signalStandard != codec_.signalStandard) return CMR_RasterMismatch;

  if (host_.rasterGeometryType != RGT_NativeCompressed) {
    const bool canonical = host_.rasterGeometryType == RGT_HarbellCanonical && raster_.isStandardDefinition;
    if (!canonical && host_.rasterGeometryType != RGT_SignalStandard) return CMR_UnknownRasterGeometry;

    // The limit is tested before the product is formed: two factors of 16384 make 2^28, which
    // still fits in 32 bits.
    if (std::max({codec_.codedWidth, codec_.codedHeight, codec_.fieldCount}) > kMaxDimension ||
        !buffer_.Allocate(RegionBytes(codec_.codedHeight * codec_.fieldCount, RowBytes(codec_.codedWidth)))) {
      return CMR_OutOfMemory;
    }
    const CodecResult result = ChooseLayout(canonical ? raster_.canonicalExtraLines : 0);
    if (result != CMR_Success) return result;
  }
  operation_ = operation;
  return CMR_Success;
}

CodecResult CLMTransmogrifier::ChooseLayout(int32_t canonicalLines) {
  // The unsigned difference wraps when the coded picture starts higher: 20 - 23 becomes
  // 4294967293, which turns into -3 once converted. The clamp keeps later sums of offsets and
  // lines in range.
  const auto signedLines = [](uint32_t wrapped) {
    return std::clamp<int32_t>(wrapped, -int32_t{kMaxDimension}, kMaxDimension);
  };
  const int32_t offset1 =
      signedLines(codec_.field1FirstLine - raster_.field1FirstLine - codec_.param10 - codec_.param11);
  const int32_t offset2 = signedLines(codec_.field2FirstLine - raster_.field2FirstLine - codec_.param10);
  const int32_t evenLines = HalfRoundedUp(offset1);
  const int32_t oddLines = offset1 / 2;
  const int32_t fields = raster_.fieldCount;
  const int32_t lines = raster_.lineCount;
  const int32_t codedField = codec_.codedHeight;
  const int32_t codedFrame = codec_.codedHeight * codec_.fieldCount;

  const DF_Resolution_t resolution = host_.resolution;
  if (resolution != RES_Full && resolution != RES_Half && resolution != RES_Quarter) {
    return CMR_UnknownResolution;
  }
  if (resolution != RES_Full && !IsOneOf(host_.bufferFieldOrder, kOneFieldOrders | kAlternateLinesOrders)) {
    return CMR_UnknownFieldOrder;
  }
  switch (host_.bufferFieldOrder) {
    case BFO_Interleaved:
    case BFO_InterleavedSD:
    case BFO_Progressive:
      layout_ = {canonicalLines * fields, lines * fields, codedFrame, {offset1 + offset2}};
      break;
    case BFO_Field1First: layout_ = {canonicalLines, lines, codedFrame / 2, {offset1, offset2}}; break;
    case BFO_Field2First: layout_ = {canonicalLines, lines, codedFrame / 2, {offset2, offset1}}; break;
    case BFO_EvenLinesFirst:
      layout_ = {canonicalLines / 2, lines / 2, codedFrame / 2, {evenLines, oddLines}};
      break;
    case BFO_OddLinesFirst:
      layout_ = {canonicalLines / 2, lines / 2, codedFrame / 2, {oddLines, evenLines}};
      break;
    case BFO_Field1Only: layout_ = {canonicalLines, lines, codedField, {offset1}}; break;
    case BFO_Field2Only: layout_ = {canonicalLines, lines, codedField, {offset2}}; break;
    case BFO_EvenLinesOnly: layout_ = {canonicalLines, lines, codedField / 2, {evenLines}}; break;
    case BFO_OddLinesOnly: layout_ = {canonicalLines, lines, codedField / 2, {oddLines}}; break;
    default: return CMR_UnknownFieldOrder;
  }
  if (resolution == RES_Quarter) {  // half of the field's lines, never below the top of the picture
    layout_.codedLines /= 2;
    layout_.offsets[0] = std::min(layout_.offsets[0] / 2, 0);
  }

  const auto liesInHost = [this](int32_t offset) {
    return offset >= 0 && offset + layout_.codedLines <= layout_.pictureLines;
  };
  // Low bits in a plane of their own also need the block, since the single pointer that
  // PointIntoHost moves cannot skip the same rows in both planes.
  usesBlock_ = resolution == RES_Quarter || host_.componentType == CT_10Bit_2_8 ||
               !std::ranges::all_of(layout_.offsets, liesInHost);
  return CMR_Success;
}

CodecResult CLMTransmogrifier::Transform(IBufferDescriptor& source, IBufferDescriptor& destination) {
  const BufferAttributes host = ReadHostBuffer(source);
  if (layout_.offsets.empty()) {
    WriteBuffer(operation_ == CO_None ? BufferAttributes{} : host, destination);
    return CMR_Success;
  }
  if (!HoldsFormat(host)) return CMR_InvalidParameter;
  if (!usesBlock_) {
    WriteBuffer(PointIntoHost(host), destination);
    return CMR_Success;
  }

  // The block takes the host's pitch, which may be wider than the one that it was made for.
  if (buffer_.size < BlockBytes(host) && !buffer_.Allocate(BlockBytes(host))) return CMR_OutOfMemory;
  if (operation_ == CO_Encode) GatherBlock(host);
  WriteBuffer({.rowBytes = BlockRowBytes(host),
               .dataSize = static_cast<uint32_t>(buffer_.size),
               .data = buffer_.data},
              destination);
  return CMR_Success;
}

CodecResult CLMTransmogrifier::ReverseTransform(IBufferDescriptor&, IBufferDescriptor& destination) try {
  if (layout_.offsets.empty()) return CMR_Success;
  const BufferAttributes host = ReadHostBuffer(destination);
  // A block smaller than this pitch calls for was not sized by Transform for this buffer, and
  // copying from it would run past its end.
  if (!HoldsFormat(host) || (usesBlock_ && buffer_.size < BlockBytes(host))) return CMR_InvalidParameter;
  FinishHostBuffer(host);
  return CMR_Success;
} catch (...) {
  return CMR_ReverseTransformFailed;
}

BufferAttributes CLMTransmogrifier::PointIntoHost(const BufferAttributes& host) const {
  const uint32_t skippedBytes = OverlapOf(0, host).hostRow * host.rowBytes;
  BufferAttributes picture = host;
  picture.data = static_cast<uint8_t*>(host.data) + skippedBytes;
  // A size of 0 means that none was given, and subtracting from it would wrap.
  if (host.dataSize != 0) picture.dataSize -= skippedBytes;
  picture.fieldGap = 0;
  if (layout_.offsets.size() == 2) {
    // Counts from the end of the first field's coded lines to the start of the second's. With 10
    // host rows, 8 coded lines and offsets 2 and 1, the first ends at row 10 and the second starts
    // at row 1 of its region, so the gap grows by 1 row.
    const int32_t rowsBetween = HostRows() - layout_.codedLines + layout_.offsets[1] - layout_.offsets[0];
    picture.fieldGap = host.fieldGap + rowsBetween * host.rowBytes;
  }
  return picture;
}

void CLMTransmogrifier::GatherBlock(const BufferAttributes& host) const {
  for (size_t region = 0; region < layout_.offsets.size(); ++region) {
    const Overlap overlap = OverlapOf(region, host);
    const Region block = BlockRegion(region, host);
    block.PaintBlackAround(0, 0);  // also what lies to the right of a narrower host picture
    block.Copy(HostRegion(region, host), overlap.hostRow, overlap.codedLine, overlap.count);
  }
}

void CLMTransmogrifier::FinishHostBuffer(const BufferAttributes& host) const {
  for (size_t region = 0; region < layout_.offsets.size(); ++region) {
    const Overlap overlap = OverlapOf(region, host);
    const Region rows = HostRegion(region, host);
    // Without a block, the rows left out here already hold the engine's picture, so they must not
    // be painted over.
    rows.PaintBlackAround(overlap.hostRow, overlap.count);
    if (usesBlock_) rows.Copy(BlockRegion(region, host), overlap.codedLine, overlap.hostRow, overlap.count);
  }
}

CLMTransmogrifier::Overlap CLMTransmogrifier::OverlapOf(size_t region, const BufferAttributes& host) const {
  const int32_t rowOfLine0 = layout_.canonicalLines + layout_.offsets[region];
  // The first flag asks for the canonical lines too, which it gets only if all of them are coded.
  const int32_t top = host.flag1 == kMoxTrue && rowOfLine0 <= 0 ? 0 : layout_.canonicalLines;
  const int32_t first = std::max(top, rowOfLine0);
  const int32_t end = std::min(HostRows(), rowOfLine0 + layout_.codedLines);
  return first < end ? Overlap{first, first - rowOfLine0, end - first} : Overlap{};
}

size_t CLMTransmogrifier::RegionBytes(int32_t rows, size_t rowBytes) const {
  return rows * rowBytes * (host_.componentType == CT_10Bit_2_8 ? 5 : 4) / 4;
}

// Needs at least one region, as `regions - 1` would wrap for an empty layout. The gap counts once
// between two fields and not after the last.
bool CLMTransmogrifier::HoldsFormat(const BufferAttributes& host) const {
  const size_t regions = layout_.offsets.size();
  const size_t bytes = regions * RegionBytes(HostRows(), host.rowBytes) + (regions - 1) * host.fieldGap;
  return host.data && host.rowBytes >= RowBytes(raster_.width) &&
         (host.dataSize == 0 || host.dataSize >= bytes);
}

// The wider of the coded row and the host's pitch, except for the single-field widths below, which
// keep the coded row. At quarter resolution they do so only when coded lines lie above the
// picture.
uint32_t CLMTransmogrifier::BlockRowBytes(const BufferAttributes& host) const {
  const bool keepsOwnPitch = (codec_.codedWidth == 352 || codec_.codedWidth == 288) &&
                             codec_.fieldCount == 1 &&
                             (host_.resolution != RES_Quarter || layout_.offsets[0] < 0);
  return std::max(RowBytes(CodedWidth()), keepsOwnPitch ? 0 : host.rowBytes);
}

size_t CLMTransmogrifier::BlockBytes(const BufferAttributes& host) const {
  return layout_.offsets.size() * RegionBytes(layout_.codedLines, BlockRowBytes(host));
}

CLMTransmogrifier::Region CLMTransmogrifier::HostRegion(size_t region, const BufferAttributes& host) const {
  const size_t offset = region * (RegionBytes(HostRows(), host.rowBytes) + host.fieldGap);
  return {host_, static_cast<uint8_t*>(host.data) + offset, raster_.width, HostRows(), host.rowBytes};
}

// The block has no gap between its regions. The buffer must already hold BlockBytes for this host,
// because the addresses follow from the same pitch.
CLMTransmogrifier::Region CLMTransmogrifier::BlockRegion(size_t region, const BufferAttributes& host) const {
  const size_t rowBytes = BlockRowBytes(host);
  return {host_, buffer_.data + region * RegionBytes(layout_.codedLines, rowBytes), CodedWidth(),
          layout_.codedLines, rowBytes};
}

}  // namespace da100
