// What the engine's operations answer, and the text of each code.
#pragma once

#include <cstdint>

namespace da100 {

enum DVCode : int32_t {
  DV_OK = 0,
  DV_ERR_UNSPECIFIED = -1,
  DV_ERR_MEMORY_ALLOCATION = -2,
  DV_ERR_NOT_INITIALIZED = -3,
  DV_ERR_COLORSPACE_FROM_HEADER = -4,
  DV_ERR_INPUT_UNALIGNED = -5,
  DV_ERR_OUTPUT_UNALIGNED = -6,
  DV_ERR_ROW_BYTES = -7,
  DV_ERR_INTER_FIELD_GAP = -8,
  DV_ERR_VIDEO_STANDARD = -9,
  DV_ERR_BIT_RATE = -10,
  DV_ERR_NATIVE_FLAG = -11,
  DV_ERR_DECODE_FLAG = -12,
  DV_ERR_ENCODE_FLAG = -13,
  DV_ERR_THREAD_INIT = -14,
  DV_ERR_FATAL_EXCEPTION = -15,
  DV_ERR_CHANNEL_NUMBER = -16,
  DV_ERR_EVENT_SET = -17,
  DV_ERR_EVENT_WAIT = -18,
  DV_ERR_NOT_SUPPORTED = -19,
  DV_ERR_TENT_FILTER_FLAG = -20,
  DV_ERR_PARAMETER_CODE = -21,
  DV_ERR_LOCK_BUFFER = -22,
};

// Copies the first `length` bytes, 100 at most, of the code's zero-padded text, and answers `buffer`. A text
// that is cut short has no terminator. A number that is no DV code reads as DV_ERR_UNSPECIFIED.
char* CopyDVErrorString(int32_t code, char* buffer, int32_t length);

}  // namespace da100
