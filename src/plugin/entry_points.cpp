// The exports that start and stop the module and lead to the codec.
#include <da100/plugin.h>

#include "codec/da100_codec.h"
#include "codec/module.h"
#include "framework/class_factory.h"

namespace da100 {
namespace {

// Counted, but not in a holder: if the host never shuts the module down, its factory may be gone by the time
// that the library's statics are destroyed.
IComponentFactory* g_hostComponentFactory = nullptr;

}  // namespace

MOXResult QEM2GetClassFactory(IMOXUnknown* host, const GUID& clsid, const GUID& iid, void** out) {
  if (!host || !out) return MOX_E_INVALIDARG;
  if (clsid != CLSID_DA100CodecImpl) return MOX_CLASS_E_CLASSNOTAVAILABLE;
  return CMOXClassFactory::Create(CCMVelmorDA100Codec::CreateInstance, iid, out);
}

MOXResult QEM2CanUnloadNow(IMOXUnknown* host) {
  if (!host) return MOX_E_INVALIDARG;
  return CMOXUnknown::GetObjectCount() == 0 ? MOX_S_OK : MOX_E_FAIL;
}

MOXResult QEM2Startup(IMOXUnknown* host) try {
  MOXResult result = MOX_S_OK;
  if (host && !g_hostComponentFactory) {
    result = host->QueryInterface(IID_IComponentFactory, reinterpret_cast<void**>(&g_hostComponentFactory));
    if (Failed(result)) return result;
  }
  return ModuleStartup() == 0 ? result : MOX_E_FAIL;
} catch (...) {  // from the host's own query
  return MOX_E_UNEXPECTED;
}

MOXResult QEM2Shutdown() {
  ModuleShutdown();
  ReleaseInterfacePtr(g_hostComponentFactory);
  return MOX_S_OK;
}

}  // namespace da100
