// The identifiers of the interfaces and classes that cross the host boundary.
#pragma once

#include <da100/guid.h>
#include <da100/host_ids.h>

namespace da100 {

// The same value as COM's IUnknown.
inline constexpr GUID IID_IMOXUnknown = ParseGuid("00000000-0000-0000-C000-000000000046");

// The codec.
inline constexpr GUID CLSID_DA100Codec = ParseGuid("860C5C4F-42FA-475D-A810-670623AC2FDE");
// IExtendedCodec declares no identifier of its own, so a query for either interface uses this one.
inline constexpr GUID IID_ICodec = ParseGuid("CB9F835E-FA9F-4593-A9BF-3540622EE010");
inline constexpr GUID IID_ICMDebug = ParseGuid("7DC13BE4-9C38-4A5A-A6CF-F66157AFB502");
inline constexpr GUID kExtendedCodecID = ParseGuid("2C02379F-2117-4007-AC96-DDE01F0C902E");

// The host's objects.
inline constexpr GUID IID_IComponentFactory = ParseGuid("382B6A96-7FD0-11D6-BCFE-00306542A024");
// Create passes a type's class and interface identifiers together, so this one and the IID below
// it work as a pair, as do the two for data formats.
inline constexpr GUID CLSID_BufferDescriptor = ParseGuid("C7FAB4BC-95E1-4371-B098-5BF7B0FF43E1");
inline constexpr GUID IID_IBufferDescriptor = ParseGuid("E23B052E-E6F2-494C-95F5-630BC8BA2A4D");
inline constexpr GUID CLSID_DataFormat = ParseGuid("48DBC0F7-33D2-4634-91A8-35D1515DDB6F");
inline constexpr GUID IID_IDataFormat = ParseGuid("4636557C-0AFD-464B-911D-9B1520343D9D");
// This interface and the next have no class identifier: they are reached by querying an existing
// object, not through Create.
inline constexpr GUID IID_IEditableDataFormat = ParseGuid("6BD217F9-659C-45E8-825A-38EB22652A15");
inline constexpr GUID IID_IDataFormatCodecInfo = ParseGuid("EAF1A72A-4C6D-4F61-B661-44DB0B52B43A");

}  // namespace da100
