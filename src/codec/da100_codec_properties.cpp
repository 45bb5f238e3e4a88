// The codec's own properties. Most speak of the direction that was translated last.
#include <da100/keys.h>

#include "codec/da100_codec.h"
#include "codec/engine_error_map.h"

namespace da100 {
namespace {

constexpr uint32_t kBufferAlignment = 16;  // bytes, in both directions

}  // namespace

// Whether `key` names a value that the engine keeps, and the engine can be asked for it now.
CodecResult CCMVelmorDA100Codec::CheckEngineProperty(const GUID& key) const {
  // The order of the tests decides the answer: the encode flag asked for after a decode
  // translation gives CMR_InvalidCodec even if the engine is not ready, and an unknown key gives
  // CMR_PropertyNotFound in any state.
  if (key != kCodecProp_ThreadCount && key != kCodecProp_EncodeFlag) return CMR_PropertyNotFound;
  if (mode_ == CO_None || (key == kCodecProp_EncodeFlag && mode_ != CO_Encode)) return CMR_InvalidCodec;
  return ready_ ? CMR_Success : CMR_NotInitialized;
}

CodecResult CCMVelmorDA100Codec::ReadValue(const GUID& key, uint32_t* out) {
  if (!out) return CMR_InvalidParameter;
  // The alignment is a constant, so it needs a translated direction but no engine, and can be read
  // before ready_ is set.
  if (key == kCodecProp_BufferAlignment) {
    if (mode_ == CO_None) return CMR_InvalidCodec;
    *out = kBufferAlignment;
    return CMR_Success;
  }
  // Past this line ready_ is true, so engine_ can be dereferenced.
  if (const CodecResult result = CheckEngineProperty(key)) return result;
  if (key == kCodecProp_EncodeFlag) return MapEngineResult(engine_->GetParameter(DV_PARAM_ENCODE_FLAG, out));
  *out = mode_ == CO_Encode ? engine_->GetEncodeThreads() : engine_->GetDecodeThreads();
  return CMR_Success;
}

CodecResult CCMVelmorDA100Codec::WriteValue(const GUID& key, uint32_t value) {
  // kCodecProp_BufferAlignment is not among the keys accepted here, which makes it read-only: a
  // write gives CMR_PropertyNotFound.
  if (const CodecResult result = CheckEngineProperty(key)) return result;
  if (key == kCodecProp_EncodeFlag) {
    return MapEngineResult(engine_->SetParameter(DV_PARAM_ENCODE_FLAG, value));
  }
  // The value reaches the setter of the direction translated last; the other direction has a
  // setter of its own.
  return MapEngineResult(mode_ == CO_Encode ? engine_->SetEncodeThreads(value)
                                            : engine_->SetDecodeThreads(value));
}

CodecResult CCMVelmorDA100Codec::ReadValue(const GUID& key, uint16_t* out) {
  if (!out) return CMR_InvalidParameter;
  if (key != kCodecProp_ShortValueA && key != kCodecProp_ShortValueB) return CMR_PropertyNotFound;
  *out = key == kCodecProp_ShortValueA ? shortValueA_ : shortValueB_;
  return CMR_Success;
}

CodecResult CCMVelmorDA100Codec::WriteValue(const GUID& key, uint16_t value) {
  if (key != kCodecProp_ShortValueA) return CMR_PropertyNotFound;
  // Reading the short values needs no translated direction, but writing does.
  if (mode_ == CO_None) return CMR_InvalidCodec;
  shortValueA_ = value;
  return CMR_Success;
}

}  // namespace da100
