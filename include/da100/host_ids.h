// The identifiers that a host's own interface definitions fix. These values are placeholders that the
// stand-in host shares: to build for a real host, put its values here.
#pragma once

#include <da100/guid.h>

namespace da100 {

inline constexpr GUID CLSID_DA100CodecImpl = ParseGuid("A2C2B9F1-E013-4FFB-9F73-14B549CAC7BD");
inline constexpr GUID IID_IMOXClassFactory = ParseGuid("C0BFF07A-57CA-4B06-853C-CAEE84949947");
inline constexpr GUID IID_IHostDebugSink = ParseGuid("13C2AA4C-DD82-474D-A4DF-44C9F1F59D19");
inline constexpr GUID CLSID_Logger = ParseGuid("C8B67928-4499-487C-82A3-BECF0A126CBF");
inline constexpr GUID IID_ILogger = ParseGuid("BA61B745-A502-464E-973D-63A843FF5682");
inline constexpr GUID CLSID_PluginDefinition = ParseGuid("1871BC96-3B0A-4213-8FBE-3F547A40329E");
inline constexpr GUID IID_IPluginDefinition = ParseGuid("D6FBA126-94E2-4D05-BD0D-72A8FDAAFF36");
inline constexpr GUID CLSID_ComponentDefinition = ParseGuid("4E07B18A-561F-49B5-AFEF-D47FF05101EF");
inline constexpr GUID IID_IComponentDefinition = ParseGuid("EFE5C1DE-74B2-4B5E-AF3A-E7ABA20E282C");
inline constexpr GUID kDA100PluginID = ParseGuid("04BBC54E-FFD3-4ED7-B39C-CEE51CEAD8FF");
inline constexpr GUID kPluginVendorID = ParseGuid("873C3F89-D368-4D85-9775-535DBDCC1D9A");
inline constexpr GUID kPluginDefEntryKey = ParseGuid("69DFCA66-D46F-451D-8066-1C4338333938");
inline constexpr GUID kPluginDefEntryType = ParseGuid("D6E77A98-CEA3-43D0-8AFB-17F9D0D90DE5");
inline constexpr GUID kCodecComponentType = ParseGuid("752F0E31-0EC8-4E2B-BC3B-807A19CE5FB0");

}  // namespace da100
