/*
 * Carries out negotiation and frames as fixed sequences around the operations of a concrete codec.
 * A negotiation settles operation_, has the codec translate the formats and configure itself, then
 * gives the same pair to transmogrifier_; ProcessFrame later dispatches on the stored operation_.
 * Pixels reach the codec through intermediateDescriptor_, so Initialize must succeed before any
 * picture is coded. The list of formats stands apart from this and is built when it is first asked
 * for.
 */
#include "codec/codec_base.h"

#include <da100/keys.h>

#include <new>

namespace da100 {

// The base is initialized last, so it is reached only once the descriptor that every picture
// passes through exists.
MOXResult CCMCodec::Initialize(IMOXUnknown* host) {
  if (!host) return MOX_E_INVALIDARG;
  InterfacePtr<IComponentFactory> factory;
  if (const MOXResult result = Query(*host, factory); Failed(result)) return result;
  if (const MOXResult result = Create(*factory, intermediateDescriptor_); Failed(result)) return result;
  return CCMUnknown::Initialize(host);
}

CodecResult CCMCodec::Report(CodecResult result, const char* message) const {
  if (result != CMR_Success) ReportError(kErrorLevel, message);
  return result;
}

// Call this only from inside a catch handler: the bare throw rethrows the current exception to
// sort it by type, and with none in flight it would end the process.
CodecResult CCMCodec::ResultOfException() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return CMR_OutOfMemory;
  } catch (...) {
    return CMR_OperationFailed;
  }
}

// Unlike ResultOfException, this answers CMR_OperationFailed even for std::bad_alloc. Reporting
// may itself throw, hence the second handler.
CodecResult CCMCodec::ReportFrameException() const {
  try {
    return Report(CMR_OperationFailed, "Codec Operation failed\n");
  } catch (...) {  // the host could not even take the message
    return CMR_OperationFailed;
  }
}

// Negotiation

CodecResult CCMCodec::SetInputOutputDataFormats(IDataFormat* input, IDataFormat* output) try {
  if (!input || !output) return CMR_InvalidParameter;
  if (input->IsValid() != kMoxTrue || output->IsValid() != kMoxTrue) return CMR_InvalidDataFormat;
  if (IsSet(*output, kDFAttr_IsMetaData) || IsSet(*input, kDFAttr_IsMetaData)) {
    if (const std::optional<CodecResult> result = NegotiateMetaData(*input, *output)) return *result;
  }
  if (const CodecResult result = ChooseDirection(*input, *output)) return result;
  return Configure(*input, *output);
} catch (...) {
  return ResultOfException();
}

// Exactly one side must be compressed. Compressed input with plain output gives CO_Decode, the
// reverse gives CO_Encode, and a pair that is alike is refused before operation_ or the agreement
// is touched.
CodecResult CCMCodec::ChooseDirection(IDataFormat& input, IDataFormat& output) {
  const bool decodes = IsSet(input, kDFAttr_IsCompressed);
  const bool encodes = IsSet(output, kDFAttr_IsCompressed);
  if (decodes == encodes) {
    return Report(CMR_InvalidParameter, "SetInputOutputDataFormats: Invalid Codec operation\n");
  }
  return Translate(decodes ? CO_Decode : CO_Encode, &input, &output);
}

// A translation that fails in the same direction has changed nothing, so frames may go on as before.
CodecResult CCMCodec::Translate(CodecOperation_t operation, IDataFormat* input, IDataFormat* output) {
  // The new direction is stored even if its translation then fails, so an agreement reached for
  // the old one cannot stand.
  if (operation != operation_) formatsAgreed_ = false;
  operation_ = operation;
  const CodecResult result = operation == CO_Decode || operation == CO_ExtractMetaData
                                 ? Report(TranslateDecodeParameters(input, output),
                                          "Translate Decode Parameters could not be done.\n")
                                 : Report(TranslateEncodeParameters(input, output),
                                          "Translate Encode Parameters could not be done.\n");
  // The codec now holds new parameters that it has not been configured for; Configure restores the
  // agreement.
  if (result == CMR_Success) formatsAgreed_ = false;
  return result;
}

CodecResult CCMCodec::Configure(IDataFormat& input, IDataFormat& output) {
  // This comes first because ConfigureCodec creates the transmogrifier_ that is used below. A
  // metadata operation has no pixels to convert and skips that part.
  if (const CodecResult result = ConfigureCodec()) return Report(result, "Configure Codec Failed.\n");
  if (CodesPictures()) {
    IDataFormat& compressed = operation_ == CO_Decode ? input : output;
    IDataFormat& uncompressed = operation_ == CO_Decode ? output : input;
    if (const CodecResult result = transmogrifier_->SetDataFormats(compressed, uncompressed, operation_)) {
      return Report(result, "Transmogrifier Set Data Formats Failed.\n");
    }
  }
  formatsAgreed_ = true;
  return CMR_Success;
}

// Frames

CodecResult CCMCodec::ProcessFrame(IBufferDescriptor* input, IBufferDescriptor* output) try {
  if (!input || !output) return Report(CMR_InvalidParameter, "Invalid buffer descriptors\n");
  switch (operation_) {
    case CO_Encode: return Encode(*input, *output);
    case CO_Decode:
      // Decoding is in two halves so that ProcessFrameWithMetaData can extract metadata between
      // them.
      if (const CodecResult result = Decode(*input, *output)) return result;
      return FinishDecode(*output);
    case CO_InsertMetaData: return InsertIfSupported(*input, *output);
    case CO_ExtractMetaData: return ExtractIfSupported(*input, *output);
    default: return Report(CMR_InvalidCodec, "Invalid Codec operation\n");
  }
} catch (...) {
  return ReportFrameException();
}

// Decoding needs this as much as encoding does: DecodeFrame writes to intermediateDescriptor_,
// which must be set up from the host's pixels beforehand. FinishDecode relies on the null check
// made here.
CodecResult CCMCodec::LendPixels(IBufferDescriptor& pixels) {
  if (!transmogrifier_) return Report(CMR_TransmogrifierNotInitialized, "Transmogrifer not initialized\n");
  return Report(transmogrifier_->Transform(pixels, *intermediateDescriptor_),
                "Transform uncompressed to codec input could not be done.\n");
}

CodecResult CCMCodec::Encode(IBufferDescriptor& pixels, IBufferDescriptor& compressed) {
  if (const CodecResult result = LendPixels(pixels)) return result;
  return Report(EncodeFrame(*intermediateDescriptor_, compressed), "Encode frame failed.\n");
}

CodecResult CCMCodec::Decode(IBufferDescriptor& compressed, IBufferDescriptor& pixels) {
  if (const CodecResult result = LendPixels(pixels)) return result;
  return Report(DecodeFrame(compressed, *intermediateDescriptor_), "Decode frame failed.\n");
}

CodecResult CCMCodec::FinishDecode(IBufferDescriptor& pixels) {
  return Report(transmogrifier_->ReverseTransform(*intermediateDescriptor_, pixels),
                "Transform codec output to uncompressed could not be done.\n");
}

// The list of compressed formats

CodecResult CCMCodec::GetCDFList(IDataFormat** list) try {
  if (!capabilities_) {
    if (const CodecResult result = CreateFormatList()) return result;
  }
  return capabilities_->GetCDFList(list);
} catch (...) {
  return ResultOfException();
}

CodecResult CCMCodec::CreateFormatList() {
  InterfacePtr<IComponentFactory> factory;
  // On this failure capabilities_ stays empty, so the next GetCDFList tries again.
  if (const MOXResult result = Query(*host_, factory); Failed(result)) {
    return Report(AsCodecResult(result), "CMCodec : Error getting component factory\n");
  }
  const CodecCapabilities offer = GetCapabilities();
  capabilities_ =
      std::make_unique<compression_capabilities>(std::move(factory), offer.compressions, offer.classId,
                                                 !offer.decodePairs.empty(), !offer.encodePairs.empty());
  // A failure here is only reported. capabilities_ is already set, so the list is not built a
  // second time, and GetCDFList goes on to answer whatever the object gives.
  if (!capabilities_->CreateCDFList()) ReportError(kErrorLevel, "CMCodec : Error creating CDF list\n");
  return CMR_Success;
}

}  // namespace da100
