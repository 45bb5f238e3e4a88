// A host buffer. Its layout is a class of pixel pointers (PackedPixels, SplitPixels, V210Pixels, RgbSource),
// through which the walks address every layout alike. Such a pointer has
//   + pixels                        further along its row,
//   Below(rowOffset, fieldOffset)   so many bytes further down in its main plane,
//   BytesInAllPlanes(rowBytes)      the room of one row,
// and is false when it is null.
#pragma once

#include <cstddef>

#include "pipeline/formatter_info.h"
#include "pipeline/host_rows.h"
#include "platform/sse2.h"

namespace da100 {

template <class Pixels>
struct HostSurface {
  HostSurface(const FormatterInfo_t& info, Pixels first, size_t pitch)
      : origin(first),
        rowBytes(pitch),
        secondField(SecondFieldOffset(info.lines, Pixels::BytesInAllPlanes(pitch), info.fieldGap)) {}

  DA100_INLINE Pixels At(RowPlace place) const {
    return origin.Below(place.line * rowBytes, place.secondField ? secondField : 0) + place.x;
  }
  Pixels Row(size_t row) const { return At({0, row, false}); }

  Pixels origin;
  size_t rowBytes;
  size_t secondField;
};

}  // namespace da100
