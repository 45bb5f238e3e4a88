// Where a decoded macroblock goes: into the host buffer on the coded raster, else into the engine's planes.
// (x, y) is its place in the full-resolution picture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "da100/configuration.h"
#include "da100/host_buffer.h"
#include "pipeline/macroblock_geometry.h"
#include "pipeline/v210_layout.h"

namespace da100 {

class DecodeGeometry {
 public:
  // `pitch` is checked and resolved.
  void UpdateGeometry(const Configuration& config, HostPitch pitch);

  // Of the macroblock's first byte in the luma plane, or in the first stored field of the host buffer.
  size_t Offset(uint32_t x, uint32_t y) const {
    return y * rowPitch_ + (x >> resolutionShift_ << pixelShift_);
  }

  // That byte of the host buffer. Tells `macroblockOutput` what the packed layouts need besides.
  uint8_t* PlaceInHost(uint8_t* pixels, uint32_t x, uint32_t y,
                       MacroblockOutputInfo& macroblockOutput) const {
    if (componentType_ == CT_V210) {
      const V210Place place = V210PlaceOf(x);
      macroblockOutput.v210Phase = place.phase;
      return pixels + y * rowPitch_ + place.byteOffset;
    }
    const size_t offset = Offset(x, y);
    if (componentType_ == CT_10Bit_2_8) {
      macroblockOutput.lowBitsDest = pixels + offset / 4;
      macroblockOutput.highBitsDest = pixels + highBytesStart_ + offset;
    }
    return pixels + offset;
  }

 private:
  DF_ComponentType_t componentType_{};
  size_t rowPitch_ = 0;  // bytes for each line of the full-resolution picture: a row, or a part of one
  int resolutionShift_ = 0;
  int pixelShift_ = 0;         // log2 of the bytes of a pixel; not for v210
  size_t highBytesStart_ = 0;  // of the 8+2 layout
};

// Of the planes that the resampler reads on the full raster.
size_t DecodePlaneBytes(const Configuration& config);

}  // namespace da100
