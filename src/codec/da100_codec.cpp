/*
 * Brings the component up and answers the calls that do not touch pixels. The factory enters
 * through CreateInstance, and Initialize starts the module before the base class, because
 * translation later refuses formats while the module is not started. The two error methods ask
 * engine_, so they stay closed until ConfigureCodec has set ready_.
 */
#include "codec/da100_codec.h"

#include "codec/module.h"
#include "framework/class_factory.h"

namespace da100 {

MOXResult CCMVelmorDA100Codec::CreateInstance(IMOXUnknown* host, IMOXUnknown* outer, const GUID& iid,
                                              void** out) {
  return CreateComponent<CCMVelmorDA100Codec>(host, outer, iid, out);
}

MOXResult CCMVelmorDA100Codec::Initialize(IMOXUnknown* host) {
  if (!host) return MOX_E_INVALIDARG;
  classUID_ = CLSID_DA100Codec;
  if (StartModuleForComponent() != DV_OK) return MOX_E_FAIL;
  return CCMCodec::Initialize(host);
}

MOXResult CCMVelmorDA100Codec::NondelegatingQueryInterface(const GUID& iid, void** out) {
  if (!out) {
    ReportError(kErrorLevel, "DA100Codec: Ivalid pointer\n");
    return MOX_E_INVALIDARG;
  }
  // The class has several interface bases, and the cast picks the one whose pointer the caller
  // asked for.
  if (iid == IID_ICodec) return HandOut(static_cast<ICodec*>(this), out);
  if (iid == IID_ICMDebug) return HandOut(static_cast<ICMDebug*>(this), out);
  return CCMCodec::NondelegatingQueryInterface(iid, out);
}

CodecResult CCMVelmorDA100Codec::GetLastError(uint32_t* out) {
  if (!ready_) return CMR_NotInitialized;
  if (!out) return CMR_InvalidParameter;
  *out = static_cast<uint32_t>(engine_->GetLastError());
  return CMR_Success;
}

CodecResult CCMVelmorDA100Codec::GetErrorString(int32_t code, char* buffer, uint32_t length) {
  if (!ready_) return CMR_NotInitialized;
  if (!buffer) return CMR_InvalidParameter;
  engine_->GetErrorString(code, buffer, static_cast<int32_t>(length));
  return CMR_Success;
}

}  // namespace da100
