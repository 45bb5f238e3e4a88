/*
 * Agreeing on formats and lending buffers are two phases that share host_, codec_, raster_ and
 * operation_. SetDataFormats fills them and accepts the pair if a raster exists and has the
 * picture size of the compressed signal. Transform then reads the host's descriptor, supplies a
 * pitch if that is missing, and writes the attributes to the destination. The data pointer is
 * passed on as it is, so the host's buffer has to outlive the destination's use of it.
 */
#include "codec/transmogrifier.h"

#include <da100/keys.h>

#include "codec/formats/format_attributes.h"
#include "pipeline/row_bytes.h"

namespace da100 {
namespace {

// The two 1080-line standards differ in nothing but their timing.
bool HaveSamePictureSize(DF_SignalStandard_t a, DF_SignalStandard_t b) {
  const auto has1080Lines = [](DF_SignalStandard_t standard) {
    return standard == SS_1080i || standard == SS_1080p;
  };
  return a == b || (has1080Lines(a) && has1080Lines(b));
}

}  // namespace

CodecResult CTransmogrifier::SetDataFormats(IDataFormat& codecFormat, IDataFormat& uncompressedFormat,
                                            CodecOperation_t operation) {
  // Another format's coded width would give a pitch that overruns the buffer. With none, the engine decides.
  codec_.codedWidth = 0;
  // This overwrites host_ and codec_ even when the pair is refused below; raster_ and operation_
  // then keep the values of the last accepted pair.
  const std::optional<RasterInfo_t> raster = ReadFormats(codecFormat, uncompressedFormat);
  if (!raster) return CMR_RasterNotFound;
  if (!HaveSamePictureSize(raster->signalStandard, codec_.signalStandard)) return CMR_RasterMismatch;
  raster_ = *raster;
  operation_ = operation;
  return CMR_Success;
}

CodecResult CTransmogrifier::Transform(IBufferDescriptor& source, IBufferDescriptor& destination) {
  // With no operation set, default attributes go out, which clears the destination's pointer, size
  // and pitch.
  CopyBufferAttributes(operation_ == CO_None ? BufferAttributes{} : ReadHostBuffer(source), destination);
  destination.SetValue(kBDAttr_Flag2, source.GetValueOr(kBDAttr_Flag2));
  return CMR_Success;
}

CodecResult CTransmogrifier::ReverseTransform(IBufferDescriptor&, IBufferDescriptor&) { return CMR_Success; }

std::optional<RasterInfo_t> CTransmogrifier::ReadFormats(IDataFormat& codecFormat,
                                                         IDataFormat& uncompressedFormat) {
  ReadUncompressedFormat(uncompressedFormat, host_);
  ReadCompressedFormat(codecFormat, codec_);
  // A custom format passes the later size check because the built raster is SS_Custom too.
  if (codec_.signalStandard == SS_Custom) {
    return BuildCustomRasterInfo(codec_.codedWidth, codec_.codedHeight, host_.resolution,
                                 host_.bufferFieldOrder);
  }
  const RasterInfo_t* row = FindRasterInfo(host_.signalStandard, host_.resolution, host_.bufferFieldOrder);
  return row ? std::optional(*row) : std::nullopt;
}

BufferAttributes CTransmogrifier::ReadHostBuffer(IBufferDescriptor& descriptor) const {
  BufferAttributes buffer{
      .rowBytes = descriptor.GetValueOr(kBDAttr_RowBytes),
      .fieldGap = descriptor.GetValueOr(kBDAttr_FieldGap),
      .dataSize = descriptor.GetValueOr(kBDAttr_DataSize),
      .data = descriptor.GetValueOr(kBDAttr_Data),
      .flag1 = descriptor.GetValueOr(kBDAttr_Flag1),
  };
  // The raster's width is at the host's resolution already, while the coded width still has to be
  // divided: 1440 at RES_Half becomes 720.
  if (buffer.rowBytes == 0) {
    buffer.rowBytes =
        RowBytes(host_.rasterGeometryType == RGT_NativeCompressed ? CodedWidth() : raster_.width);
  }
  return buffer;
}

// Zeros and nulls are written too, so that these attributes do not linger from the previous
// frame's buffer.
void CTransmogrifier::CopyBufferAttributes(const BufferAttributes& buffer, IBufferDescriptor& descriptor) {
  descriptor.SetValue(kBDAttr_RowBytes, buffer.rowBytes);
  descriptor.SetValue(kBDAttr_FieldGap, buffer.fieldGap);
  descriptor.SetValue(kBDAttr_DataSize, buffer.dataSize);
  descriptor.SetValue(kBDAttr_Data, buffer.data);
  descriptor.SetValue(kBDAttr_Flag1, buffer.flag1);
}

uint32_t CTransmogrifier::RowBytes(uint32_t width) const {
  return ComputeRowBytes(width, host_.colorSpace, host_.componentType, host_.colorComponentOrder);
}

uint32_t CTransmogrifier::CodedWidth() const {
  return codec_.codedWidth / (host_.resolution == RES_Full ? 1 : host_.resolution == RES_Half ? 2 : 4);
}

}  // namespace da100
