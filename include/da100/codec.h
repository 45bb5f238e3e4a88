// The interfaces of the codec component. One host thread drives a component at a time.
#pragma once

#include <da100/data_format.h>

namespace da100 {

// Its typed accessors answer the kCodecProp_* keys. The reserved operations answer CMR_NotSupported.
class ICodec : public ICMUnknown {
 public:
  static constexpr const GUID& kIID = IID_ICodec;

  // Slot 84. Exactly one side is compressed, and that decides between encoding and decoding.
  virtual CodecResult SetInputOutputDataFormats(IDataFormat* input, IDataFormat* output) = 0;
  virtual CodecResult ReservedOp2() { return CMR_NotSupported; }

  // Encodes or decodes one frame, straight from and into the host's buffers.
  virtual CodecResult ProcessFrame(IBufferDescriptor* input, IBufferDescriptor* output) = 0;

  // Walks the compressed formats. A null *list receives a new copy of the first, a format that is not yet
  // valid is filled with the first, and a valid one moves on to the next. The end is CMR_NoCodecDataFormats.
  virtual CodecResult GetCDFList(IDataFormat** list) = 0;

  virtual CodecResult ReservedOp5() { return CMR_NotSupported; }
  virtual CodecResult ReservedOp6() { return CMR_NotSupported; }
  virtual CodecResult ReservedOp7() { return CMR_NotSupported; }
  virtual CodecResult ReservedOp8() { return CMR_NotSupported; }
  virtual CodecResult ReservedOp9() { return CMR_NotSupported; }
};

// Slots 93 to 99 of the face that the component answers for IID_ICodec. The metadata and buffer-list
// operations need a codec whose identity is kExtendedCodecID; the DA100 codec answers CMR_NotSupported.
class IExtendedCodec : public ICodec {
 public:
  virtual CodecResult SetDataFormatType(const GUID& key, IDataFormatType_t value) = 0;
  virtual CodecResult VerifyDataFormat(IDataFormat* format) = 0;
  virtual CodecResult SetInputOutputDataFormatsWithMetaData(IDataFormat* input, IDataFormat* output,
                                                            IDataFormat* metadata) = 0;
  virtual CodecResult ReservedOp4() { return CMR_NotSupported; }
  virtual CodecResult ProcessFrameWithMetaData(IBufferDescriptor* input, IBufferDescriptor* output,
                                               IBufferDescriptor* metadata) = 0;
  virtual CodecResult Reserved98() { return CMR_NotSupported; }
  virtual CodecResult EncodeBufferList(IMOXUnknown* list) = 0;
};

// The engine's own account of a failure. Both answer CMR_NotInitialized until a negotiation has succeeded.
class ICMDebug : public IMOXUnknown {
 public:
  static constexpr const GUID& kIID = IID_ICMDebug;

  // The code is signed: 0, or -1 to -22.
  virtual CodecResult GetLastError(uint32_t* out) = 0;
  virtual CodecResult GetErrorString(int32_t code, char* buffer, uint32_t length) = 0;
};

}  // namespace da100
