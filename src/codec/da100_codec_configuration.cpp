// From the host's pair of formats to a configured engine.
#include <da100/keys.h>

#include "codec/da100_codec.h"
#include "codec/engine_error_map.h"
#include "codec/formats/compression_descriptors.h"
#include "codec/formats/format_attributes.h"
#include "codec/module.h"
#include "pipeline/field_layout.h"

namespace da100 {
namespace {

// The engine knows each layout by one code. An unknown one is left for the transmogrifier to refuse.
UncompressedFormatDesc WithEngineFieldOrder(UncompressedFormatDesc format) {
  // The format came by value, so formatDesc_ keeps the host's own field order, which
  // PresetHostFormat receives later.
  const FieldLayout layout = FieldLayoutOf(format.bufferFieldOrder);
  if (layout != kUnknownFields) format.bufferFieldOrder = static_cast<DF_BufferFieldOrder_t>(layout);
  return format;
}

// Returns the first record where both the id and the signal standard match; the right id with
// another standard gives null.
const CompInfo_t* FindCompression(IDataFormat& format) {
  const uint32_t id = format.GetValueOr(kDFAttr_CompressionID);
  const DF_SignalStandard_t standard = format.GetValueOr(kDFAttr_SignalStandard);
  for (const CompInfo_t& record : kCompressionDescriptors) {
    if (record.compressionId == id && record.signalStandard == standard) return &record;
  }
  return nullptr;
}

}  // namespace

CodecCapabilities CCMVelmorDA100Codec::GetCapabilities() const {
  return {CLSID_DA100Codec, kCompressionDescriptors, kUncompressedFormats, kEncodeFormatPairs,
          kDecodeFormatPairs};
}

CodecResult CCMVelmorDA100Codec::TranslateEncodeParameters(IDataFormat* uncompressed,
                                                           IDataFormat* compressed) {
  mode_ = CO_Encode;
  return TranslateParameters(*uncompressed, *compressed);
}

CodecResult CCMVelmorDA100Codec::TranslateDecodeParameters(IDataFormat* compressed,
                                                           IDataFormat* uncompressed) {
  // The compressed format comes first when decoding, so the two are swapped here to suit
  // TranslateParameters. Both pointers must be non-null.
  mode_ = CO_Decode;
  return TranslateParameters(*uncompressed, *compressed);
}

CodecResult CCMVelmorDA100Codec::TranslateParameters(IDataFormat& uncompressed, IDataFormat& compressed) {
  if (!IsModuleStarted()) return Report(CMR_NotInitialized, "HDCodec:Codec not initialized\n");
  ReadUncompressedFormat(uncompressed, formatDesc_);

  const CompInfo_t* compression = FindCompression(compressed);
  if (!compression) return CMR_InvalidDataFormat;
  selectedCompression_ = compression;
  return CMR_Success;
}

CodecResult CCMVelmorDA100Codec::ConfigureCodec() {
  if (!engine_) engine_ = CreateVelmorDVCodec();
  if (!engine_) return Report(CMR_ImplementorCreateFailed, "DA100: Couldnt Create the implementor\n");
  // Runs on each configuration, also when the engine already exists. On failure ready_ drops
  // together with the engine, because the error and property methods dereference engine_ once
  // ready_ is true.
  if (DVCodecStartup() != DV_OK) {
    ready_ = false;
    engine_.reset();
    return Report(CMR_ImplementorInitFailed, "DA100: Couldnt Init implementor\n");
  }
  // Each configuration puts the flag back to 0, so a host that wants another value writes
  // kCodecProp_EncodeFlag after this call.
  if (const DVCode code = engine_->SetParameter(DV_PARAM_ENCODE_FLAG, 0)) return MapEngineResult(code);
  if (engine_->Configure(WithEngineFieldOrder(formatDesc_), *selectedCompression_, mode_) != DV_OK) {
    return Report(CMR_SetDataTypesFailed,
                  "DA100Codec: Could not set the input output data types on the codec\n");
  }
  // Kept across configurations, but given the format each time, and with the host's field order,
  // not the engine's.
  if (!transmogrifier_) transmogrifier_ = std::make_unique<CTransmogrifier>();
  transmogrifier_->PresetHostFormat(formatDesc_);
  // Set last, so a first configuration that stops early leaves the error methods closed.
  ready_ = true;
  return CMR_Success;
}

}  // namespace da100
