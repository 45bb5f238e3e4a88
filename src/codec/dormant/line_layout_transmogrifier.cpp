/*
 * Presents a host buffer to the engine as the lines that it codes. SetDataFormats comes first and
 * derives layout_; while that has no regions, nothing is rearranged. Transform runs before the
 * engine and gives it either a pointer into the host's rows or the block, which is filled
 * beforehand when encoding. ReverseTransform runs after the engine, blackens the host rows without
 * a coded line and copies the block's lines back. Both directions use OverlapOf, so they agree on
 * which row is which line.
 */
#include "codec/dormant/line_layout_transmogrifier.h"

#include <algorithm>

#include "codec/dormant/line_helpers.h"

namespace da100 {

// Rows of a host format. For CT_10Bit_2_8, a plane of low bits at a quarter of the pitch comes first.
class CLMTransmogrifier::Region {
 public:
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

  void PaintBlack(int32_t first, int32_t count) const {
    // Zero low bits complete the black of the byte plane: 16 there stands for 16 * 4 + 0 = 64 in
    // 10 bits.
    std::fill(lowBits_.Row(first), lowBits_.Row(first + count), 0);
    FillBlackLines(format_, samples_.Row(first), width_, count, samples_.stride);
  }

  void PaintBlackAround(int32_t first, int32_t count) const {
    PaintBlack(0, first);
    PaintBlack(first + count, rows_ - first - count);
  }

 private:
  struct Plane {
    uint8_t* Row(int32_t row) const { return start + row * stride; }

    void Copy(const Plane& from, int32_t fromRow, int32_t toRow, int32_t count) const {
      // The narrower pitch bounds the copy, so neither side's row is overrun. Passing it as both
      // strides also means that CopyLines has no reason to refuse.
      const size_t bytes = std::min(stride, from.stride);
      for (int32_t i = 0; i < count; ++i) CopyLines(from.Row(fromRow + i), bytes, Row(toRow + i), bytes, 1);
    }

    uint8_t* start;
    size_t stride;
  };

  const UncompressedFormatDesc& format_;
  uint32_t width_;
  int32_t rows_;
  Plane lowBits_;
  Plane samples_;
};

CodecResult CLMTransmogrifier::SetDataFormats(IDataFormat& codecFormat, IDataFormat& uncompressedFormat,
                                              CodecOperation_t operation) {
  // Cleared first, so that after a refusal below Transform passes through and, with CO_None, hands
  // out empty attributes.
  layout_ = {};
  operation_ = CO_None;
  const std::optional<RasterInfo_t> raster = ReadFormats(codecFormat, uncompressedFormat);
  if (!raster) return CMR_RasterNotFound;
  raster_ = *raster;
  if (host_.signalStandard != codec_.signalStandard) return CMR_RasterMismatch;
  if (host_.rasterGeometryType != RGT_NativeCompressed) {
    if (const CodecResult result = PrepareLayout()) return result;
  }
  operation_ = operation;
  return CMR_Success;
}

CodecResult CLMTransmogrifier::PrepareLayout() {
  const bool canonical = host_.rasterGeometryType == RGT_HarbellCanonical && raster_.isStandardDefinition;
  if (!canonical && host_.rasterGeometryType != RGT_SignalStandard) return CMR_UnknownRasterGeometry;

  // The limit is tested before the product is formed: 16384 * 16384 is 2^28, which int32_t still
  // holds. The block is allocated even if UsesBlock() turns out false, and before layout_ is set,
  // so a failure leaves the layout empty.
  if (std::max({codec_.codedWidth, codec_.codedHeight, codec_.fieldCount}) > uint32_t{kMaxLayoutDimension} ||
      !buffer_.Allocate(RegionBytes(codec_.codedHeight * codec_.fieldCount, RowBytes(codec_.codedWidth)))) {
    return CMR_OutOfMemory;
  }
  return ChooseLineLayout(codec_, raster_, canonical ? raster_.canonicalExtraLines : 0, layout_);
}

// The engine finds the planes of CT_10Bit_2_8 by the coded height, so that layout never works in place.
bool CLMTransmogrifier::UsesBlock() const {
  // Canonical rows do not count as room for coded lines here, because they take part only if the
  // host asks for it.
  return host_.resolution == RES_Quarter || host_.componentType == CT_10Bit_2_8 ||
         !layout_.CodedLinesLieInPicture();
}

CodecResult CLMTransmogrifier::Transform(IBufferDescriptor& source, IBufferDescriptor& destination) {
  const BufferAttributes host = ReadHostBuffer(source);
  if (PassesThrough()) {
    CopyBufferAttributes(operation_ == CO_None ? BufferAttributes{} : host, destination);
    return CMR_Success;
  }
  // Has to follow the PassesThrough() test: without regions, HoldsFormat would subtract 1 from an
  // unsigned zero.
  if (!HoldsFormat(host)) return CMR_InvalidParameter;
  if (!UsesBlock()) {
    CopyBufferAttributes(PointIntoHost(host), destination);
    return CMR_Success;
  }

  // The block takes the host's pitch, which may be wider than the one that it was made for.
  if (buffer_.size < BlockBytes(host) && !buffer_.Allocate(BlockBytes(host))) return CMR_OutOfMemory;
  if (operation_ == CO_Encode) GatherBlock(host);
  CopyBufferAttributes({.rowBytes = BlockRowBytes(host),
                        .dataSize = static_cast<uint32_t>(buffer_.size),
                        .data = buffer_.data},
                       destination);
  return CMR_Success;
}

CodecResult CLMTransmogrifier::ReverseTransform(IBufferDescriptor&, IBufferDescriptor& destination) try {
  if (PassesThrough()) return CMR_Success;
  const BufferAttributes host = ReadHostBuffer(destination);
  // The block is measured again because its size depends on the pitch of this descriptor, which
  // need not be the one that Transform saw.
  if (!HoldsFormat(host) || (UsesBlock() && buffer_.size < BlockBytes(host))) return CMR_InvalidParameter;
  FinishHostBuffer(host);
  return CMR_Success;
} catch (...) {
  return CMR_ReverseTransformFailed;
}

BufferAttributes CLMTransmogrifier::PointIntoHost(const BufferAttributes& host) const {
  // Used only without a block, so all coded lines lie in the picture and hostRow is exactly
  // canonicalLines + offsets[0].
  const uint32_t skippedBytes = layout_.OverlapOf(0, false).hostRow * host.rowBytes;
  BufferAttributes picture = host;
  picture.data = static_cast<uint8_t*>(host.data) + skippedBytes;
  // A size of 0 passes HoldsFormat as not stated, and has to stay 0 instead of wrapping below it.
  if (host.dataSize != 0) picture.dataSize -= skippedBytes;
  picture.fieldGap = 0;
  if (layout_.Regions() == 2) {
    // Counts from the end of the first region's coded lines to the start of the second's. With 243
    // host rows, 240 coded lines and offsets 1 and 2 it is 243 - 240 + 2 - 1 = 4: two rows left
    // below the one, two above the other.
    const int32_t rowsBetween =
        layout_.HostRows() - layout_.codedLines + layout_.offsets[1] - layout_.offsets[0];
    picture.fieldGap = host.fieldGap + rowsBetween * host.rowBytes;
  }
  return picture;
}

void CLMTransmogrifier::GatherBlock(const BufferAttributes& host) const {
  for (size_t region = 0; region < layout_.Regions(); ++region) {
    const LineLayout::Overlap overlap = layout_.OverlapOf(region, host.flag1 == kMoxTrue);
    const Region block = BlockRegion(region, host);
    // Has to precede the copy, since it covers the whole region and would wipe out gathered lines.
    block.PaintBlack(0, layout_.codedLines);  // also what lies to the right of a narrower host picture
    block.Copy(HostRegion(region, host), overlap.hostRow, overlap.codedLine, overlap.count);
  }
}

void CLMTransmogrifier::FinishHostBuffer(const BufferAttributes& host) const {
  for (size_t region = 0; region < layout_.Regions(); ++region) {
    const LineLayout::Overlap overlap = layout_.OverlapOf(region, host.flag1 == kMoxTrue);
    const Region rows = HostRegion(region, host);
    // Spares the overlap, because without a block the engine's picture is already in those rows.
    rows.PaintBlackAround(overlap.hostRow, overlap.count);
    if (UsesBlock()) rows.Copy(BlockRegion(region, host), overlap.codedLine, overlap.hostRow, overlap.count);
  }
}

size_t CLMTransmogrifier::RegionBytes(int32_t rows, size_t rowBytes) const {
  // Multiplying before dividing keeps the quarter exact: 1080 rows of 3840 bytes are 4147200
  // bytes, or 5184000 with the plane of low bits.
  return rows * rowBytes * (host_.componentType == CT_10Bit_2_8 ? 5 : 4) / 4;
}

bool CLMTransmogrifier::HoldsFormat(const BufferAttributes& host) const {
  const size_t regions = layout_.Regions();
  const size_t bytes =
      regions * RegionBytes(layout_.HostRows(), host.rowBytes) + (regions - 1) * host.fieldGap;
  return host.data && host.rowBytes >= RowBytes(raster_.width) &&
         (host.dataSize == 0 || host.dataSize >= bytes);
}

// The host's pitch if that is wider, except that small one-field pictures stay packed.
uint32_t CLMTransmogrifier::BlockRowBytes(const BufferAttributes& host) const {
  const bool isSmall = (codec_.codedWidth == 352 || codec_.codedWidth == 288) && codec_.fieldCount == 1;
  // A quarter picture with offset 0 follows the host's pitch even if it is small. Reading
  // offsets[0] requires a layout with regions.
  const bool alwaysHostsPitch = host_.resolution == RES_Quarter && layout_.offsets[0] == 0;
  const uint32_t packed = RowBytes(CodedWidth());
  return isSmall && !alwaysHostsPitch ? packed : std::max(packed, host.rowBytes);
}

size_t CLMTransmogrifier::BlockBytes(const BufferAttributes& host) const {
  return layout_.Regions() * RegionBytes(layout_.codedLines, BlockRowBytes(host));
}

CLMTransmogrifier::Region CLMTransmogrifier::HostRegion(size_t region, const BufferAttributes& host) const {
  // The host's gap comes after a complete region, low bits included; the regions of the block have
  // no gap.
  const size_t offset = region * (RegionBytes(layout_.HostRows(), host.rowBytes) + host.fieldGap);
  return {host_, static_cast<uint8_t*>(host.data) + offset, raster_.width, layout_.HostRows(), host.rowBytes};
}

CLMTransmogrifier::Region CLMTransmogrifier::BlockRegion(size_t region, const BufferAttributes& host) const {
  const size_t rowBytes = BlockRowBytes(host);
  return {host_, buffer_.data + region * RegionBytes(layout_.codedLines, rowBytes), CodedWidth(),
          layout_.codedLines, rowBytes};
}

}  // namespace da100
