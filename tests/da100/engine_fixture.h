// An engine with an 8-bit Y'CbCr host, and a scene to show it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "da100/velmor_dv_codec.h"

namespace da100 {

using Bytes = std::vector<uint8_t>;

struct HostFormat {
  uint32_t standard = kStandard720p60;
  DF_RasterGeometryType_t raster = RGT_NativeCompressed;
  DF_BufferFieldOrder_t fields = BFO_Interleaved;
  DF_Resolution_t resolution = RES_Full;
  DF_ColorSpace_t colorSpace = CS_YCbCr709;
  DF_ComponentType_t type = CT_UCHAR;
  DF_ColorComponentOrder_t order = CCO_CbYCrY;

  int Width() const;
  int Lines() const { return (standard < kStandard720p60 ? 1080 : 720) / resolution; }
  size_t RowBytes() const { return 2 * Width(); }
  size_t PictureBytes() const { return Lines() * RowBytes(); }
  size_t FrameBytes() const;
  UncompressedFormatDesc Desc() const;
};

std::ostream& operator<<(std::ostream& out, const HostFormat& host);

DVCode Configure(IVelmorCodecInterface& codec, const HostFormat& host, CodecOperation_t operation);

// Starts the library, and configures itself.
class TestEngine {
 public:
  TestEngine(const HostFormat& host, CodecOperation_t operation, bool plain = false);

  VelmorDVCodec* operator->() { return &codec_; }
  VelmorDVCodec& operator*() { return codec_; }

  // Both expect success, and work on a guarded buffer that starts out full of `fill`.
  Bytes Encode(const Bytes& pixels, uint8_t fill = 0);
  Bytes Decode(const Bytes& frame, size_t bytes = 0, uint8_t fill = 0);

 private:
  HostFormat host_;
  VelmorDVCodec codec_;
};

// Waves that differ in every macroblock, a strip in which the two fields differ, and a patch of grain that
// overflows its blocks. In Cb Y Cr Y order.
Bytes Scene(const HostFormat& host);

// The scene, encoded from the coded raster.
const Bytes& SceneFrame(uint32_t standard);

// The largest difference between two pictures, and their PSNR in dB.
struct Difference {
  double peak = 0;
  double psnr = 0;
};
Difference Compare(const Bytes& actual, const std::vector<double>& expected);
Difference Compare(const Bytes& actual, const Bytes& expected);

}  // namespace da100
