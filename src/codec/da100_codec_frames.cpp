// One frame through the engine, in either direction.
#include <da100/keys.h>

#include "codec/da100_codec.h"
#include "codec/engine_error_map.h"

namespace da100 {
namespace {

constexpr char kNotReady[] = "DA100: Codec Not Ready\n";
constexpr char kCannotDecode[] = "DA100: Invalid parameter to decode frame\n";
constexpr char kCannotEncode[] = "DA100: Invalid parameter to encode frame\n";

uint8_t* DataOf(IBufferDescriptor& descriptor) {
  return static_cast<uint8_t*>(descriptor.GetValueOr(kBDAttr_Data));
}

// A host that states no size is trusted.
bool Holds(IBufferDescriptor& descriptor, size_t bytes) {
  const uint32_t size = descriptor.GetValueOr(kBDAttr_DataSize);
  return size == 0 || size >= bytes;
}

// Null if the buffer is too small for a frame.
uint8_t* DIFFrameOf(IBufferDescriptor& descriptor, const CompInfo_t& compression) {
  // If frameSize were 1000, a stated size of 999 would give null, while 1000 or an unstated size
  // gives the data pointer, which may itself be null.
  return Holds(descriptor, compression.frameSize) ? DataOf(descriptor) : nullptr;
}

}  // namespace

CodecResult CCMVelmorDA100Codec::DecodeFrame(IBufferDescriptor& compressed, IBufferDescriptor& pixels) {
  // Has to come first, since the lines below dereference selectedCompression_ and engine_.
  if (!FormatsAgreed()) return Report(CMR_NotReady, kNotReady);
  const uint8_t* difIn = DIFFrameOf(compressed, *selectedCompression_);
  uint8_t* pixelsOut = DataOf(pixels);
  if (!difIn || !pixelsOut) return Report(CMR_InvalidParameter, kCannotDecode);

  // In this order, because the engine judges the gap by the row bytes.
  DVCode code = engine_->SetDecodeRowBytes(pixels.GetValueOr(kBDAttr_RowBytes));
  // Each step runs only while the ones before it returned DV_OK, so code holds the first failure
  // for the report below.
  if (code == DV_OK) code = engine_->SetDecodeFieldGap(pixels.GetValueOr(kBDAttr_FieldGap));
  if (code == DV_OK) {
    // The picture size is asked for after the row bytes and the gap have been accepted. A buffer
    // that is too small leaves here, before the engine writes into it, and is reported as a bad
    // parameter, not as a decode error.
    if (!Holds(pixels, engine_->GetPictureBytes())) return Report(CMR_InvalidParameter, kCannotDecode);
    code = engine_->DecodeFrame(difIn, pixelsOut);
  }
  if (code != DV_OK) ReportErrorFormatted(kErrorLevel, "DA100:Codec Decode Error %d\n", code);
  return MapEngineResult(code);
}

CodecResult CCMVelmorDA100Codec::EncodeFrame(IBufferDescriptor& pixels, IBufferDescriptor& compressed) {
  if (!FormatsAgreed()) return Report(CMR_NotReady, kNotReady);
  const uint8_t* pixelsIn = DataOf(pixels);
  uint8_t* difOut = DIFFrameOf(compressed, *selectedCompression_);
  if (!pixelsIn || !difOut) return Report(CMR_InvalidParameter, kCannotEncode);

  engine_->SetEncodeFieldGap(pixels.GetValueOr(kBDAttr_FieldGap));
  engine_->SetEncodeRowBytes(pixels.GetValueOr(kBDAttr_RowBytes));
  if (!Holds(pixels, engine_->GetPictureBytes())) return Report(CMR_InvalidParameter, kCannotEncode);
  // The DIF buffer is the engine's first argument in both directions, so here the output stands
  // before the input. A nonzero code skips the attribute updates below, and the descriptor keeps
  // its old values.
  if (const DVCode code = engine_->EncodeFrame(difOut, pixelsIn)) {
    ReportErrorFormatted(kErrorLevel, "DA100:Codec Encode Error %d\n", code);
    return MapEngineResult(code);
  }
  // Both sizes are the fixed frameSize of the selected record, whatever the picture holds.
  compressed.SetValue(kBDAttr_CompressedFrameSize, selectedCompression_->frameSize);
  compressed.SetValue(kBDAttr_CompressedDataSize, selectedCompression_->frameSize);
  compressed.SetValue(kBDAttr_ClearedOnEncode1, 0);
  compressed.SetValue(kBDAttr_ClearedOnEncode2, 0);
  return CMR_Success;
}

}  // namespace da100
