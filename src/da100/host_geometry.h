// The host's buffer in one frame: its pitch, checked and resolved, and where a macroblock lies in it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "da100/configuration.h"
#include "da100/dv_codes.h"
#include "pipeline/macroblock_geometry.h"

namespace da100 {

// As the host gives it.
struct HostPitch {
  int32_t rowBytes = 0;  // 0 stands for the format's own
  int32_t fieldGap = 0;
};

// Of the buffer's start and, on decode, of every row.
inline constexpr int32_t kHostAlignment = 16;

inline bool IsHostAligned(const uint8_t* pixels) {
  return reinterpret_cast<uintptr_t>(pixels) % kHostAlignment == 0;
}

bool RowBytesFit(const Configuration& config, int32_t rowBytes);

// Refuses a format or a pitch with which a frame could not stay inside the buffer.
DVCode CheckHostBuffer(const Configuration& config, CodecOperation_t operation, HostPitch pitch);

class HostGeometry {
 public:
  // `pitch` has passed CheckHostBuffer.
  HostGeometry(const Configuration& config, HostPitch pitch);

  uint32_t RowBytes() const { return rowBytes_; }
  uint32_t FieldGap() const { return fieldGap_; }

  // On the coded raster: the first byte of the macroblock at (x, y) of the full-resolution picture, in the
  // first stored field. Tells `info` what the packed layouts need besides.
  uint8_t* PlaceMacroblock(uint8_t* pixels, uint32_t x, uint32_t y, MacroblockOutputInfo& info) const {
    const size_t row = (y >> rowShift_) * size_t{rowBytes_};
    if (componentType_ == CT_V210) {
      const V210Place place = V210PlaceOf(x);
      info.v210Phase = place.phase;
      return pixels + row + place.byteOffset;
    }
    const size_t offset = row + (x >> resolutionShift_) * pixelBytes_;
    if (componentType_ == CT_10Bit_2_8) {
      info.lowBitsDest = pixels + offset / 4;
      info.highBitsDest = pixels + highBytesStart_ + offset;
    }
    return pixels + offset;
  }

 private:
  DF_ComponentType_t componentType_;
  uint32_t rowBytes_;
  uint32_t fieldGap_;
  size_t pixelBytes_;
  int resolutionShift_;
  int rowShift_;           // from a line of the full-resolution frame to a row of a stored field
  size_t highBytesStart_;  // of the 8+2 layout
};

}  // namespace da100
