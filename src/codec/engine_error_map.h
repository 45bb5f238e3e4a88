// What a host is told when the engine fails.
#pragma once

#include <da100/results.h>

#include <utility>

#include "da100/dv_codes.h"

namespace da100 {

// Pairs engine codes with the results that a host sees, for MapEngineResult to search. Several
// codes share CMR_CodecFailure, so a result cannot be turned back into the engine's code. A new
// engine error needs a row here, since a code without one comes out as CMR_Success.
inline constexpr std::pair<DVCode, CodecResult> kEngineErrorMap[] = {
    {DV_ERR_UNSPECIFIED, CMR_CodecFailure},
    {DV_ERR_MEMORY_ALLOCATION, CMR_OutOfMemory},
    {DV_ERR_NOT_INITIALIZED, CMR_NotInitialized},
    {DV_ERR_COLORSPACE_FROM_HEADER, CMR_UnknownColorSpace},
    {DV_ERR_INPUT_UNALIGNED, CMR_BufferUnaligned},
    {DV_ERR_OUTPUT_UNALIGNED, CMR_BufferUnaligned},
    {DV_ERR_ROW_BYTES, CMR_CodecFailure},
    {DV_ERR_INTER_FIELD_GAP, CMR_CodecFailure},
    {DV_ERR_VIDEO_STANDARD, CMR_InvalidVideoStandard},
    {DV_ERR_BIT_RATE, CMR_CodecFailure},
    {DV_ERR_NATIVE_FLAG, CMR_CodecFailure},
    {DV_ERR_DECODE_FLAG, CMR_CodecFailure},
    {DV_ERR_ENCODE_FLAG, CMR_CodecFailure},
    {DV_ERR_THREAD_INIT, CMR_CodecFailure},
    {DV_ERR_FATAL_EXCEPTION, CMR_CodecFailure},
    {DV_ERR_CHANNEL_NUMBER, CMR_CodecFailure},
    {DV_ERR_EVENT_SET, CMR_CodecFailure},
    {DV_ERR_EVENT_WAIT, CMR_CodecFailure},
    {DV_ERR_NOT_SUPPORTED, CMR_NotSupported},
    {DV_ERR_TENT_FILTER_FLAG, CMR_PropertyTypeMismatch},
    {DV_ERR_PARAMETER_CODE, CMR_InvalidParameter},
    {DV_ERR_LOCK_BUFFER, CMR_CodecFailure},
};

// Any other code, DV_OK among them, is success.
constexpr CodecResult MapEngineResult(DVCode code) {
  // The first match wins, so a second row for the same code would have no effect.
  // DV_ERR_INPUT_UNALIGNED passes four rows and stops at the fifth with CMR_BufferUnaligned.
  for (const auto& [engineCode, result] : kEngineErrorMap) {
    if (engineCode == code) return result;
  }
  return CMR_Success;
}

}  // namespace da100
