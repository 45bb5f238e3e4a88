/*
 * Takes a data format through its edit stages and copies it whole: attributes, stage and codec
 * information. BeginEdit withdraws validity until EndEdit restores it, and a copy takes over
 * whichever stage its source is in.
 */
#include "host/data_format.h"

#include <da100/keys.h>

namespace da100 {

IDataFormat* DataFormat::Clone() {
  InterfacePtr<DataFormat> clone;
  // The result is dropped because the pointer tells the outcome: a refusal never runs the lambda,
  // so `clone` stays null.
  state_.faults.Run(HostCall::kClone, GUID_NULL, [&] {
    clone = MakeHostObject<DataFormat>(state_);
    return CopyTo(clone.Get());
  });
  return clone.Detach();
}

MOXResult DataFormat::CopyTo(IDataFormat* target) {
  auto& copy = static_cast<DataFormat&>(*target);
  // Assigns the attribute part only; the target keeps its own reference count.
  static_cast<AttributeBag&>(copy) = *this;
  copy.stage_ = stage_;
  copy.codecInfo_ = codecInfo_;
  return MOX_S_OK;
}

_moxBool DataFormat::IsValid() {
  return static_cast<_moxBool>(state_.faults.Answer(HostCall::kIsValid, stage_ == Stage::kValid));
}

MOXResult DataFormat::BeginEdit() {
  stage_ = Stage::kEditing;
  return MOX_S_OK;
}

MOXResult DataFormat::EndEdit() {
  if (stage_ != Stage::kEditing) return MOX_E_UNEXPECTED;
  // False is written too, so that it replaces a true copied from another format.
  SetValue(kDFAttr_IsCompressed, FindValue(kDFAttr_CompressionID.id) ? kMoxTrue : kMoxFalse);
  stage_ = Stage::kValid;
  return MOX_S_OK;
}

MOXResult DataFormat::SetNext(IDataFormatCodecInfo* next) {
  codecInfo_.next = InterfacePtr<IDataFormatCodecInfo>::Share(next);
  return MOX_S_OK;
}

MOXResult DataFormat::GetNext(IMOXUnknown** out) {
  *out = nullptr;
  return state_.faults.Run(HostCall::kGetNext, GUID_NULL, [&] {
    *out = InterfacePtr(codecInfo_.next).Detach();
    return *out ? MOX_S_OK : MOX_S_FALSE;
  });
}

MOXResult DataFormat::SetEncoderID(GUID id) {
  codecInfo_.encoderId = id;
  return MOX_S_OK;
}

MOXResult DataFormat::GetEncoderID(GUID* out) {
  *out = codecInfo_.encoderId;
  return MOX_S_OK;
}

MOXResult DataFormat::SetDecoderID(GUID id) {
  codecInfo_.decoderId = id;
  return MOX_S_OK;
}

MOXResult DataFormat::GetDecoderID(GUID* out) {
  *out = codecInfo_.decoderId;
  return MOX_S_OK;
}

}  // namespace da100
