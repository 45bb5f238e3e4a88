// What operations answer across the host boundary.
#pragma once

#include <cstdint>

namespace da100 {

// The result of the exports, of queries and of creations. Negative is failure, anything else success.
using MOXResult = int32_t;

inline constexpr MOXResult MOX_S_OK = 0;
inline constexpr MOXResult MOX_S_FALSE = 1;  // success, but there is nothing to hand out
inline constexpr auto MOX_E_OUTOFMEMORY = static_cast<MOXResult>(0x80000002);
inline constexpr auto MOX_E_INVALIDARG = static_cast<MOXResult>(0x80000003);
inline constexpr auto MOX_E_NOINTERFACE = static_cast<MOXResult>(0x80000004);
inline constexpr auto MOX_E_POINTER = static_cast<MOXResult>(0x80000005);
inline constexpr auto MOX_E_FAIL = static_cast<MOXResult>(0x80000008);
inline constexpr auto MOX_E_UNEXPECTED = static_cast<MOXResult>(0x8000FFFF);
inline constexpr auto MOX_CLASS_E_NOAGGREGATION = static_cast<MOXResult>(0x80040110);
inline constexpr auto MOX_CLASS_E_CLASSNOTAVAILABLE = static_cast<MOXResult>(0x80040111);

constexpr bool Failed(MOXResult result) { return result < 0; }

// The result of codec operations and of the typed accessors.
enum CodecResult : uint32_t {
  CMR_Success = 0,
  CMR_InvalidParameter = 1,
  CMR_OutOfMemory = 2,
  CMR_NotSupported = 3,
  CMR_SetDataTypesFailed = 5,  // the engine cannot work with this pair of formats
  CMR_BufferUnaligned = 8,
  CMR_UnknownColorSpace = 10,
  CMR_UnknownComponentOrder = 11,
  CMR_UnknownResolution = 13,
  CMR_InvalidVideoStandard = 14,
  CMR_UnknownComponentType = 15,
  CMR_UnknownFieldOrder = 16,
  CMR_UnknownRasterGeometry = 17,
  CMR_InvalidDataFormat = 23,
  CMR_ImplementorCreateFailed = 25,
  CMR_RasterNotFound = 26,
  CMR_NoCodecDataFormats = 29,  // also the end of the format list
  CMR_NotInitialized = 30,
  CMR_ImplementorInitFailed = 31,
  CMR_InvalidCodec = 32,
  CMR_NotReady = 35,
  CMR_CodecFailure = 36,  // ICMDebug::GetLastError says more
  CMR_OperationFailed = 38,
  CMR_TransmogrifierNotInitialized = 39,
  CMR_RasterMismatch = 40,
  CMR_PropertyNotFound = 42,
  CMR_PropertyTypeMismatch = 43,
  CMR_PropertyValueTooLong = 44,
  CMR_PropertyBufferSize = 45,
  CMR_PropertyReadOnly = 46,
};

// A codec operation passes a failure of the host on with its bits unchanged.
constexpr CodecResult AsCodecResult(MOXResult result) { return static_cast<CodecResult>(result); }

}  // namespace da100
