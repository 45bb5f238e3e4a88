// A fuzzer's input, read as a series of choices. An input that has run out chooses the first of everything,
// and nothing rare, so that even a short one describes a host that works.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <array>

#include "support/host_layout.h"

namespace da100 {

class Choices : public FuzzedDataProvider {
 public:
  using FuzzedDataProvider::FuzzedDataProvider;

  uint32_t Any() { return ConsumeIntegral<uint32_t>(); }
  uint32_t Below(uint32_t end) { return ConsumeIntegralInRange<uint32_t>(0, end - 1); }
  bool OneIn(uint32_t times) { return Below(times) == times - 1; }

  template <class T>
  T OneOf(std::initializer_list<T> values) {
    return values.begin()[Below(values.size())];
  }

  // The 720-line ones come first and more often, because their frames are the cheapest.
  TestStandard Standard() { return OneOf({k720p60, k720p50, k720p60, k720p50, k1080i60, k1080i50}); }

  // One that a decode is likely to accept.
  PixelFormat Format(const TestStandard& standard) {
    PixelFormat format;
    format.raster = OneOf({RGT_NativeCompressed, RGT_SignalStandard});
    format.colorSpace = OneOf({CS_YCbCr709, CS_YCbCr601, CS_RGB});
    if (format.colorSpace == CS_RGB) {
      format.componentType = OneOf({CT_UCHAR, CT_SHORT, CT_USHORT_10_6, CT_USHORT_2_14});
      format.componentOrder = OneOf({CCO_ARGB, CCO_BGRA});
    } else {
      format.componentType =
          OneOf({CT_UCHAR, CT_V210, CT_10Bit_2_8, CT_USHORT_10_6, CT_USHORT_2_14, CT_FLOAT});
      format.componentOrder = OneOf({CCO_CbYCrY, CCO_YCbYCr});
      if (format.componentType == CT_UCHAR) format.resolution = OneOf({RES_Full, RES_Half, RES_Quarter});
    }
    const std::array interlaced{BFO_Interleaved, BFO_Field1First, BFO_Field2First, BFO_Field1Only,
                                BFO_Field2Only};
    const std::array progressive{BFO_Progressive, BFO_EvenLinesFirst, BFO_OddLinesFirst, BFO_EvenLinesOnly,
                                 BFO_OddLinesOnly};
    const uint32_t order = format.resolution == RES_Full ? Below(5) : 3 + Below(2);
    format.fieldOrder = (standard.signal == SS_1080i ? interlaced : progressive)[order];
    return format;
  }
};

}  // namespace da100
