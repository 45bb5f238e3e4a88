// The two exports that describe the plug-in and its one component to the host.
#include <da100/plugin.h>

namespace da100 {
namespace {

constexpr uint32_t kMajorVersion = 2;
constexpr uint32_t kMinorVersion = 0;

MOXResult Define(IPluginDefinition& definition) {
  const MOXResult result =
      definition.DefinePlugin(kDA100PluginID, kMajorVersion, kMinorVersion, u"CMVelmorDA100Codec.qem",
                              kPluginVendorID, u"Velmor Technology, Inc.", /*flag1=*/1, /*flag2=*/1);
  if (Failed(result)) return result;
  return definition.SetAttribute(kPluginDefEntryKey, kPluginDefEntryType, u"DA100 Codec Plugin",
                                 /*flags=*/0xFFFFFFFF);
}

MOXResult Define(IComponentDefinition& definition) {
  return definition.DefineComponent(CLSID_DA100Codec, kCodecComponentType, kMajorVersion, kMinorVersion,
                                    CLSID_DA100CodecImpl, u"DA100 Codec");
}

// Has the host make a definition, fills it and hands it out.
template <class Definition>
MOXResult Register(IMOXUnknown& host, Definition** out) {
  *out = nullptr;
  try {
    // Both holders release what they hold on an early return or a throw, so a failed step leaves
    // no definition behind and *out stays null.
    InterfacePtr<IComponentFactory> factory;
    if (const MOXResult result = Query(host, factory); Failed(result)) return result;
    InterfacePtr<Definition> definition;
    if (const MOXResult result = Create(*factory, definition); Failed(result)) return result;
    // Overload resolution on the definition's type picks the plug-in or the component version of
    // Define, so both have to be declared above this template.
    if (const MOXResult result = Define(*definition); Failed(result)) return result;
    *out = definition.Detach();
    return MOX_S_OK;
  } catch (...) {
    return MOX_E_UNEXPECTED;
  }
}

}  // namespace

// The null checks come first because Register dereferences the host and clears *out before its try
// block.
MOXResult QEM2RegisterPlugin(IMOXUnknown* host, IPluginDefinition** out) {
  if (!host || !out) return MOX_E_POINTER;
  return Register(*host, out);
}

MOXResult QEM2RegisterComponent(IMOXUnknown* host, uint32_t index, IComponentDefinition** out) {
  if (!host || !out) return MOX_E_POINTER;
  // There is one component, at index 0, so index 1 already gets an error and leaves *out as the
  // caller had it.
  if (index != 0) return MOX_E_INVALIDARG;
  return Register(*host, out);
}

}  // namespace da100
