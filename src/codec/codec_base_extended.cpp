// Metadata and buffer lists. The DA100 codec has no identity, so each of these ends at GetCodecID for it.
#include <da100/keys.h>

#include <algorithm>

#include "codec/codec_base.h"

namespace da100 {
namespace {

constexpr char kInvalidFormat[] = "SetInputOutputDataFormats: Invalid Data Format\n";
constexpr char kInvalidDescriptors[] = "Invalid buffer descriptors\n";
constexpr char kInvalidOperation[] = "Invalid Codec operation \n";
constexpr char kNullBuffer[] = "NULL Buffer passed.\n";
constexpr char kInsertNotSupported[] = "Insert Meta Data Not Supported.\n";

}  // namespace

// With these defaults SetInputOutputDataFormatsWithMetaData fails even for a codec that has the
// extended identity.
CodecResult CCMCodec::TranslateInsertMetaDataParameters(IDataFormat&, IDataFormat&) {
  return CMR_NotSupported;
}
CodecResult CCMCodec::TranslateExtractMetaDataParameters(IDataFormat&, IDataFormat&) {
  return CMR_NotSupported;
}
// The weight of this answer depends on the caller: InsertIfSupported and ExtractIfSupported report
// it and succeed, while InsertIntoCopy turns it into CMR_InvalidCodec.
CodecResult CCMCodec::InsertMetaData(IBufferDescriptor&, IBufferDescriptor&) { return CMR_NotSupported; }
CodecResult CCMCodec::ExtractMetaData(IBufferDescriptor&, IBufferDescriptor&) { return CMR_NotSupported; }

// The public operations below call this before they look at their arguments, so a codec without an
// identity answers CMR_NotSupported even when it is passed null.
CodecResult CCMCodec::RequireExtendedCodec() {
  GUID identity = GUID_NULL;
  if (const CodecResult result = GetCodecID(&identity)) return Report(result, "Invalid pointer\n");
  return identity == kExtendedCodecID ? CMR_Success : Report(CMR_InvalidCodec, "Invalid Codec\n");
}

// Called when at least one format is marked as metadata. Any identity will do here, as its value
// is not compared; without one, the negotiation ends at once. Metadata must be paired with a
// compressed format on the other side, and extraction is tested first, so it wins if both pairings
// fit.
std::optional<CodecResult> CCMCodec::NegotiateMetaData(IDataFormat& input, IDataFormat& output) {
  GUID identity = GUID_NULL;
  if (const CodecResult result = GetCodecID(&identity)) {
    return Report(result, result == CMR_NotSupported ? "Operation not supported\n" : "Invalid parameter\n");
  }
  CodecResult translated;
  if (IsSet(output, kDFAttr_IsMetaData) && IsSet(input, kDFAttr_IsCompressed)) {
    translated = Translate(CO_ExtractMetaData, &input, nullptr);
  } else if (IsSet(input, kDFAttr_IsMetaData) && IsSet(output, kDFAttr_IsCompressed)) {
    // If the format lacks this attribute, the flag keeps its former value, which is kMoxAny at the
    // start. ProcessFrameWithMetaData consults it later.
    output.GetValue(kDFAttr_MetaDataFlag, &metaDataFlag_);
    translated = Translate(CO_InsertMetaData, nullptr, &output);
  } else {
    // For example, metadata going in and an uncompressed format coming out: the caller goes on to
    // ChooseDirection, which refuses the pair unless exactly one side is compressed.
    return std::nullopt;
  }
  return translated == CMR_Success ? Configure(input, output) : translated;
}

CodecResult CCMCodec::VerifyDataFormat(IDataFormat* format) try {
  if (const CodecResult result = RequireExtendedCodec()) return result;
  if (!format) return Report(CMR_InvalidParameter, kInvalidFormat);
  if (format->IsValid() != kMoxTrue) return Report(CMR_InvalidDataFormat, kInvalidFormat);
  // Whatever failure the codec gives, the default CMR_NotSupported included, the host gets
  // CMR_InvalidDataFormat.
  if (VerifyCodecDataFormat(*format) == CMR_Success) return CMR_Success;
  return Report(CMR_InvalidDataFormat, "CDF verification failed: Invalid Data Format\n");
} catch (...) {
  return ResultOfException();
}

CodecResult CCMCodec::SetInputOutputDataFormatsWithMetaData(IDataFormat* input, IDataFormat* output,
                                                            IDataFormat* metadata) try {
  if (const CodecResult result = RequireExtendedCodec()) return result;
  if (!input || !output || !metadata) {
    return Report(CMR_InvalidParameter, "SetInputOutputDataFormats: Invalid Parameter\n");
  }
  // All three are checked before ChooseDirection, so an invalid one leaves the earlier negotiation
  // intact.
  for (IDataFormat* format : {input, output, metadata}) {
    if (format->IsValid() != kMoxTrue) return Report(CMR_InvalidDataFormat, kInvalidFormat);
  }
  if (const CodecResult result = ChooseDirection(*input, *output)) return result;
  // The picture formats are already translated, which has withdrawn the agreement; if this step
  // fails, it stays withdrawn. The metadata has to be translated before Configure, because
  // ConfigureCodec acts on what was translated last.
  const CodecResult translated = operation_ == CO_Decode
                                     ? Report(TranslateExtractMetaDataParameters(*input, *metadata),
                                              "Translate Extract Meta Data Parameters could not be done.\n")
                                     : Report(TranslateInsertMetaDataParameters(*metadata, *output),
                                              "Translate Insert Meta Data Parameters could not be done.\n");
  return translated == CMR_Success ? Configure(*input, *output) : translated;
} catch (...) {
  return ResultOfException();
}

// What the three buffers mean depends on operation_. When encoding, metadata is inserted into the
// finished output; when decoding, it is taken from the compressed input before the pixels are
// converted back, so a null buffer reported there leaves that conversion undone.
CodecResult CCMCodec::ProcessFrameWithMetaData(IBufferDescriptor* input, IBufferDescriptor* output,
                                               IBufferDescriptor* metadata) try {
  if (const CodecResult result = RequireExtendedCodec()) return result;
  if (operation_ == CO_ExtractMetaData) return Report(CMR_InvalidCodec, kInvalidOperation);
  if (!input || !output || !metadata) return Report(CMR_InvalidParameter, kInvalidDescriptors);
  if (operation_ == CO_Encode) {
    if (const CodecResult result = Encode(*input, *output)) return result;
    return InsertIfSupported(*metadata, *output);
  }
  if (operation_ == CO_Decode) {
    if (const CodecResult result = Decode(*input, *output)) return result;
    if (const CodecResult result = ExtractIfSupported(*input, *metadata)) return result;
    return FinishDecode(*output);
  }
  // CO_None ends here too. For an insertion, kMoxTrue is refused, while kMoxFalse and kMoxAny go
  // on.
  if (operation_ != CO_InsertMetaData || metaDataFlag_ == kMoxTrue) {
    return Report(CMR_InvalidCodec, kInvalidOperation);
  }
  // The parameters change roles here: `input` holds the metadata, `output` the compressed frame,
  // and `metadata` the buffer that receives the frame with the metadata inserted.
  return InsertIntoCopy(*input, *output, *metadata);
} catch (...) {
  return ReportFrameException();
}

CodecResult CCMCodec::EncodeBufferList(IMOXUnknown* list) try {
  if (const CodecResult result = RequireExtendedCodec()) return result;
  if (!list) return Report(CMR_InvalidParameter, kInvalidDescriptors);
  return Report(EncodeBuffers(*list), "Encode frame failed.\n");
} catch (...) {
  return ReportFrameException();
}

// Beside a frame, metadata is a courtesy: only a null buffer fails the operation.
CodecResult CCMCodec::InsertIfSupported(IBufferDescriptor& metadata, IBufferDescriptor& compressed) {
  const CodecResult result = InsertMetaData(metadata, compressed);
  if (result == CMR_NotSupported) ReportError(kErrorLevel, kInsertNotSupported);
  return result == CMR_InvalidParameter ? Report(result, kNullBuffer) : CMR_Success;
}

CodecResult CCMCodec::ExtractIfSupported(IBufferDescriptor& compressed, IBufferDescriptor& metadata) {
  const CodecResult result = ExtractMetaData(compressed, metadata);
  if (result == CMR_NotSupported) ReportError(kErrorLevel, "Extract Meta Data Not Supported.\n");
  return result == CMR_InvalidParameter ? Report(result, kNullBuffer) : CMR_Success;
}

CodecResult CCMCodec::InsertIntoCopy(IBufferDescriptor& metadata, IBufferDescriptor& frame,
                                     IBufferDescriptor& copy) {
  // A missing attribute reads as null or 0. A frame without a size therefore passes the size check
  // and copies nothing, though both pointers must still be there.
  const auto* source = static_cast<const uint8_t*>(frame.GetValueOr(kBDAttr_Data));
  auto* destination = static_cast<uint8_t*>(copy.GetValueOr(kBDAttr_Data));
  const uint32_t size = frame.GetValueOr(kBDAttr_DataSize);
  // A frame of 4096 bytes fits a copy of 4096 but not one of 4095. This check has to precede
  // copy_n, which knows nothing of the destination's size.
  if (size > copy.GetValueOr(kBDAttr_DataSize)) {
    return Report(CMR_InvalidParameter, "Compressed buffer size is less to hold the compressed data\n");
  }
  if (!source || !destination) return Report(CMR_InvalidParameter, kNullBuffer);
  std::copy_n(source, size, destination);

  // Here the insertion is the whole task, so every failure reaches the host, unlike in
  // InsertIfSupported. The frame's bytes are already in the copy by then, and the source frame is
  // not written to.
  const CodecResult result = InsertMetaData(metadata, copy);
  if (result == CMR_NotSupported) return Report(CMR_InvalidCodec, kInsertNotSupported);
  return result == CMR_InvalidParameter ? Report(result, kNullBuffer) : result;
}

}  // namespace da100
