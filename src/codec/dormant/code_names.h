// What some of the host's codes stand for. The component does not use these tables.
#pragma once

#include <da100/format_codes.h>

namespace da100 {

struct RasterGeometryTypeName {
  DF_RasterGeometryType_t type;
  const char* name;
};

inline constexpr RasterGeometryTypeName kRasterGeometryTypeNames[] = {
    {RGT_INVALID, "RGT_INVALID"},
    {RGT_SignalStandard, "RGT_SignalStandard"},
    {RGT_HarbellCanonical, "RGT_HarbellCanonical"},
    {RGT_NativeCompressed, "RGT_NativeCompressed"},
    {RGT_CustomGeometry, "RGT_CustomGeometry"},
};

struct AudioSampleRate {
  uint32_t flag;
  uint32_t hertz;
};

inline constexpr AudioSampleRate kAudioSampleRates[] = {
    {0, 0},      {1, 8000},   {2, 11025},  {4, 16000},   {8, 22050},
    {16, 24000}, {32, 32000}, {64, 44100}, {128, 48000}, {256, 96000},
};

}  // namespace da100
