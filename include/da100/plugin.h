// The way into the library: its six exports, in the order of their ordinals, and its class factory.
// `host` is always the host's service object, and whatever is handed out carries one reference.
#pragma once

#include <da100/host_services.h>

namespace da100 {

class IMOXClassFactory : public IMOXUnknown {
 public:
  static constexpr const GUID& kIID = IID_IMOXClassFactory;

  // An `outer` object aggregates the new component, and must ask for IID_IMOXUnknown. The component does not
  // count `host`, which must outlive it.
  virtual MOXResult CreateInstance(IMOXUnknown* host, IMOXUnknown* outer, const GUID& iid, void** out) = 0;
};

extern "C" {

MOXResult QEM2RegisterPlugin(IMOXUnknown* host, IPluginDefinition** out);

// There is one component: index 0.
MOXResult QEM2RegisterComponent(IMOXUnknown* host, uint32_t index, IComponentDefinition** out);

// Serves CLSID_DA100CodecImpl.
MOXResult QEM2GetClassFactory(IMOXUnknown* host, const GUID& clsid, const GUID& iid, void** out);

// MOX_E_FAIL while any class factory or component is alive.
MOXResult QEM2CanUnloadNow(IMOXUnknown* host);

// Neither may run beside the other, nor while a component is being created. Here `host` may be null.
MOXResult QEM2Startup(IMOXUnknown* host);
MOXResult QEM2Shutdown();

}  // extern "C"

}  // namespace da100
