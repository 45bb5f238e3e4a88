// The host's buffer in one frame: its alignment and its pitch, checked and resolved.
#pragma once

#include <cstddef>
#include <cstdint>

#include "da100/configuration.h"
#include "da100/dv_codes.h"

namespace da100 {

struct HostPitch {
  int32_t rowBytes = 0;  // 0 stands for the format's own
  int32_t fieldGap = 0;  // extra bytes between two stored fields
};

// Of the buffer's start and, on decode, of every row.
inline constexpr int32_t kHostAlignment = 16;

inline bool IsHostAligned(const uint8_t* pixels) {
  return reinterpret_cast<uintptr_t>(pixels) % kHostAlignment == 0;
}

bool RowBytesFit(const Configuration& config, int32_t rowBytes);

// Refuses a format or a pitch with which a frame could not stay inside the buffer.
DVCode CheckHostBuffer(const Configuration& config, CodecOperation_t operation, HostPitch pitch);

// Puts the format's own row bytes in the place of 0.
HostPitch ResolvePitch(const Configuration& config, HostPitch pitch);

// From the start of the buffer to the last byte that a frame touches. `pitch` is checked and resolved.
size_t PictureBytes(const Configuration& config, HostPitch pitch);

}  // namespace da100
