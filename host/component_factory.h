// The stand-in host's factory, through which the plug-in creates host objects.
#pragma once

#include "host/buffer_descriptor.h"
#include "host/data_format.h"
#include "host/definitions.h"
#include "host/receivers.h"

namespace da100 {

class ComponentFactory final : public HostObject<IComponentFactory> {
 public:
  using HostObject::HostObject;

  MOXResult CreateInstance(const GUID& clsid, IMOXUnknown* outer, const GUID& iid, void** out) override {
    *out = nullptr;
    // Refused ahead of the fault check, so such a call uses up none of a fault's skips.
    if (outer) return MOX_CLASS_E_NOAGGREGATION;
    // A refusing fault leaves `*out` null, even when its result is MOX_S_OK.
    return state_.faults.Run(HostCall::kCreate, clsid, [&] {
      if (clsid == CLSID_BufferDescriptor) return Make<BufferDescriptor>(iid, out);
      if (clsid == CLSID_DataFormat) return Make<DataFormat>(iid, out);
      if (clsid == CLSID_Logger) return Make<Logger>(iid, out);
      if (clsid == CLSID_PluginDefinition) return Make<PluginDefinition>(iid, out);
      if (clsid == CLSID_ComponentDefinition) return Make<ComponentDefinition>(iid, out);
      return MOX_CLASS_E_CLASSNOTAVAILABLE;
    });
  }

 private:
  template <class Object>
  MOXResult Make(const GUID& iid, void** out) {
    // HandOut keeps a kQuery fault from striking a creation. The temporary pointer holds a
    // reference meanwhile, so an object that lacks the interface is deleted on return.
    return MakeHostObject<Object>(state_)->HandOut(iid, out);
  }
};

}  // namespace da100
