// What every codec component does for its host: negotiation, frames and the list of its formats, on top of
// the operations that a concrete codec supplies. No exception leaves a public operation.
#pragma once

#include <da100/data_format.h>

#include <memory>
#include <optional>

#include "codec/format_list/compression_capabilities.h"
#include "codec/formats/supported_formats.h"
#include "codec/transmogrifier.h"
#include "framework/cm_unknown.h"

namespace da100 {

class CCMCodec : public CCMUnknown {
 public:
  using CCMUnknown::CCMUnknown;

  MOXResult Initialize(IMOXUnknown* host) override;

  CodecResult SetInputOutputDataFormats(IDataFormat* input, IDataFormat* output);
  CodecResult ProcessFrame(IBufferDescriptor* input, IBufferDescriptor* output);
  CodecResult GetCDFList(IDataFormat** list);

  // Only for a codec whose identity is kExtendedCodecID (codec_base_extended.cpp).
  CodecResult VerifyDataFormat(IDataFormat* format);
  CodecResult SetInputOutputDataFormatsWithMetaData(IDataFormat* input, IDataFormat* output,
                                                    IDataFormat* metadata);
  CodecResult ProcessFrameWithMetaData(IBufferDescriptor* input, IBufferDescriptor* output,
                                       IBufferDescriptor* metadata);
  CodecResult EncodeBufferList(IMOXUnknown* list);

 protected:
  virtual CodecResult EncodeFrame(IBufferDescriptor& pixels, IBufferDescriptor& compressed) = 0;
  virtual CodecResult DecodeFrame(IBufferDescriptor& compressed, IBufferDescriptor& pixels) = 0;
  // `uncompressed` is null in a metadata operation, which only a codec that has an identity is given.
  virtual CodecResult TranslateEncodeParameters(IDataFormat* uncompressed, IDataFormat* compressed) = 0;
  virtual CodecResult TranslateDecodeParameters(IDataFormat* compressed, IDataFormat* uncompressed) = 0;
  // Makes the codec ready for what was translated last, and creates transmogrifier_ if there is none.
  virtual CodecResult ConfigureCodec() = 0;
  virtual CodecCapabilities GetCapabilities() const = 0;

  // The metadata family. The DA100 codec leaves all of it unsupported.
  virtual CodecResult GetCodecID(GUID* /*out*/) { return CMR_NotSupported; }
  virtual CodecResult TranslateInsertMetaDataParameters(IDataFormat& metadata, IDataFormat& compressed);
  virtual CodecResult TranslateExtractMetaDataParameters(IDataFormat& compressed, IDataFormat& metadata);
  virtual CodecResult InsertMetaData(IBufferDescriptor& metadata, IBufferDescriptor& compressed);
  virtual CodecResult ExtractMetaData(IBufferDescriptor& compressed, IBufferDescriptor& metadata);
  virtual CodecResult VerifyCodecDataFormat(IDataFormat& /*format*/) { return CMR_NotSupported; }
  virtual CodecResult EncodeBuffers(IMOXUnknown& /*list*/) { return CMR_NotSupported; }

  // False from the moment that a negotiation disturbs the configuration until one succeeds.
  bool FormatsAgreed() const { return formatsAgreed_; }

  // Answers `result`, after telling the host `message` if it is a failure.
  CodecResult Report(CodecResult result, const char* message) const;

  std::unique_ptr<CTransmogrifier> transmogrifier_;

 private:
  static bool IsSet(IDataFormat& format, const Key<_moxBool>& flag) {
    return format.GetValueOr(flag) == kMoxTrue;
  }

  // Each turns the exception being handled into a result.
  static CodecResult ResultOfException();
  CodecResult ReportFrameException() const;

  CodecResult ChooseDirection(IDataFormat& input, IDataFormat& output);
  CodecResult Translate(CodecOperation_t operation, IDataFormat* input, IDataFormat* output);
  CodecResult Configure(IDataFormat& input, IDataFormat& output);
  bool CodesPictures() const { return operation_ == CO_Encode || operation_ == CO_Decode; }

  CodecResult LendPixels(IBufferDescriptor& pixels);
  CodecResult Encode(IBufferDescriptor& pixels, IBufferDescriptor& compressed);
  CodecResult Decode(IBufferDescriptor& compressed, IBufferDescriptor& pixels);
  CodecResult FinishDecode(IBufferDescriptor& pixels);

  CodecResult CreateFormatList();

  // codec_base_extended.cpp
  CodecResult RequireExtendedCodec();
  // None if the pair is no metadata operation after all.
  std::optional<CodecResult> NegotiateMetaData(IDataFormat& input, IDataFormat& output);
  CodecResult InsertIfSupported(IBufferDescriptor& metadata, IBufferDescriptor& compressed);
  CodecResult ExtractIfSupported(IBufferDescriptor& compressed, IBufferDescriptor& metadata);
  CodecResult InsertIntoCopy(IBufferDescriptor& metadata, IBufferDescriptor& frame, IBufferDescriptor& copy);

  InterfacePtr<IBufferDescriptor> intermediateDescriptor_;  // the host's pixels, as the codec is given them
  std::unique_ptr<compression_capabilities> capabilities_;
  CodecOperation_t operation_ = CO_None;
  bool formatsAgreed_ = false;
  _moxBool metaDataFlag_ = kMoxAny;
};

}  // namespace da100
