#include "framework/class_factory.h"

namespace da100 {

MOXResult CMOXClassFactory::Create(MOXCreateInstanceProc callback, const GUID& iid, void** out) {
  if (!callback || !out) return MOX_E_INVALIDARG;
  *out = nullptr;
  const auto factory = InterfacePtr<IMOXClassFactory>::Share(new (std::nothrow) CMOXClassFactory(callback));
  return factory ? factory->QueryInterface(iid, out) : MOX_E_OUTOFMEMORY;
}

MOXResult CMOXClassFactory::CreateInstance(IMOXUnknown* host, IMOXUnknown* outer, const GUID& iid,
                                           void** out) {
  if (!host || !out) return MOX_E_INVALIDARG;
  *out = nullptr;
  // Any other interface would delegate to the outer object, which could then never release the component.
  if (outer && iid != IID_IMOXUnknown) return MOX_CLASS_E_NOAGGREGATION;
  return callback_(host, outer, iid, out);
}

MOXResult CMOXClassFactory::NondelegatingQueryInterface(const GUID& iid, void** out) {
  if (!out) return MOX_E_INVALIDARG;
  if (iid == IID_IMOXClassFactory) return HandOut(this, out);
  return CMOXUnknown::NondelegatingQueryInterface(iid, out);
}

MOXResult InitializeAndQuery(std::unique_ptr<CMOXUnknown> object, IMOXUnknown* host, const GUID& iid,
                             void** out) {
  // Held so that a reference taken and dropped during initialisation does not destroy the object.
  object->NondelegatingAddRef();
  if (const MOXResult result = object->Initialize(host); Failed(result)) return result;

  const MOXResult result = object->NondelegatingQueryInterface(iid, out);
  object.release()->NondelegatingRelease();
  return result;
}

}  // namespace da100
