/*
 * Turns a buffer of samples into another component type, or 8-bit Y'CbCr into R'G'B'. Convert
 * wraps the raw buffers in spans and picks a routine by toRGB and the two component types. Plain
 * sample-by-sample work goes through MapSamples, which takes the arithmetic as a rule of value and
 * index; byte planes, v210 lines and RGB pixels have loops of their own. The routines compare the
 * buffer sizes before they write. Some layouts that a routine does not handle return CMR_Success
 * with the destination untouched, so success alone does not prove a conversion.
 */
#include "codec/dormant/component_type_converter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "pipeline/host_rows.h"
#include "pipeline/row_bytes.h"
#include "pipeline/v210_layout.h"

namespace da100 {
namespace {

using Source = std::span<const uint8_t>;
using Destination = std::span<uint8_t>;
using Settings = ComponentTypeConverter;

// How an 8-bit value is written in a component type.
struct Widening {
  int scale;
  int opaqueAlpha;
};

constexpr Widening kTo8Bit{1, 255};
constexpr Widening kTo16Bit{257, 65535};
constexpr Widening kTo10_6{256, 65535};
// 16384 stands for 1.0. Colour at 255 becomes 255 * 64 = 16320, just below it, while opaque alpha
// gets exactly 1.0.
constexpr Widening kTo2_14{64, 16384};

// Neither buffer need be aligned.
template <class T>
T Load(Source samples, size_t index) {
  T value;
  std::memcpy(&value, &samples[index * sizeof(T)], sizeof(T));
  return value;
}

// T may be a whole pixel: WriteRgb stores arrays of four components, and index then counts pixels.
template <class T>
void Store(Destination samples, size_t index, T value) {
  std::memcpy(&samples[index * sizeof(T)], &value, sizeof(T));
}

// Sample i of `count` becomes rule(sample, i).
template <class From, class To, class Rule>
CodecResult MapSamples(Source source, Destination destination, size_t count, Rule rule) {
  // count is in samples, so 4 samples from uint8_t to uint16_t need 4 source and 8 destination
  // bytes. Checking both before the loop keeps a failure from leaving half a result.
  if (source.size() < count * sizeof(From) || destination.size() < count * sizeof(To)) {
    return CMR_BufferTooSmall;
  }
  for (size_t i = 0; i < count; ++i) Store(destination, i, static_cast<To>(rule(Load<From>(source, i), i)));
  return CMR_Success;
}

bool IsYCbCr422(const Settings& settings) {
  return (settings.colourSpace == CS_YCbCr601 || settings.colourSpace == CS_YCbCr709) &&
         (settings.componentOrder == CCO_YCbYCr || settings.componentOrder == CCO_CbYCrY);
}

bool IsLuma(const Settings& settings, size_t sample) {
  // Luma sits at even samples in YCbYCr and is taken to be at odd ones otherwise, so the answer
  // has meaning only after IsYCbCr422 has said yes.
  return sample % 2 == (settings.componentOrder == CCO_YCbYCr ? 0 : 1);
}

bool IsAlpha(const Settings& settings, size_t sample) {
  return settings.colourSpace == CS_RGB && ((settings.componentOrder == CCO_ARGB && sample % 4 == 0) ||
                                            (settings.componentOrder == CCO_BGRA && sample % 4 == 3));
}

CodecResult WidenWithAlpha(const Settings& settings, Source source, Destination destination, size_t count,
                           Widening widening) {
  return MapSamples<uint8_t, uint16_t>(source, destination, count, [&](int value, size_t i) {
    return IsAlpha(settings, i) ? widening.opaqueAlpha : value * widening.scale;
  });
}

CodecResult WidenTo2_14(const Settings& settings, Source source, Destination destination) {
  const size_t count = destination.size() / 2;
  if (settings.colourSpace == CS_RGB) return WidenWithAlpha(settings, source, destination, count, kTo2_14);
  if (!IsYCbCr422(settings)) return CMR_Success;
  // Luma 16..235 becomes 0..1, and chroma 16..240 becomes -0.5..0.5.
  return MapSamples<uint8_t, int16_t>(source, destination, count, [&](int64_t value, size_t i) {
    // Luma 235 gives 67110777 >> 12 = 16384, and chroma 240 gives 1073799168 >> 17 = 8192, which
    // is 0.5. The product for chroma 240 is 2300866560, past the range of a 32-bit int, so value
    // has to be int64_t.
    return IsLuma(settings, i) ? (value * 306432 - 4900743) >> 12 : (value * 9586944 - 1227067392) >> 17;
  });
}

CodecResult WidenTo16Bit(const Settings& settings, Source source, Destination destination) {
  // Stricter than the test in MapSamples, where halving drops an odd byte: with 4 source bytes, a
  // 9-byte destination is refused here but would pass there as 4 samples.
  if (destination.size() > 2 * source.size()) return CMR_BufferTooSmall;
  return WidenWithAlpha(settings, source, destination, destination.size() / 2, kTo16Bit);
}

CodecResult KeepHighBytes(Source source, Destination destination) {
  // The low byte is cut off, not rounded. For colour samples this undoes both 16-bit widenings
  // exactly, as v * 257 and v * 256 both have v as their high byte.
  return MapSamples<uint16_t, uint8_t>(source, destination, destination.size(),
                                       [](int value, size_t) { return value >> 8; });
}

CodecResult NarrowFrom2_14(const Settings& settings, Source source, Destination destination) {
  const bool fullRange = settings.colourSpace == CS_RGB || settings.colourSpace == CS_SingleComponent;
  if (!fullRange && !IsYCbCr422(settings)) return CMR_Success;
  return MapSamples<int16_t, uint8_t>(source, destination, destination.size(), [&](int value, size_t i) {
    // To 16 bits first: 0..1 becomes the whole range, or luma 16..235 and chroma 128 +- 112, times 256.
    const int word = fullRange             ? (value * 65535 + 8192) >> 14
                     : IsLuma(settings, i) ? (219 * value + 262176) >> 6
                                           : (7 * value + 65537) >> 1;
    // A 2.14 sample can be negative or reach almost 2.0, which 8 bits cannot hold. Full-range
    // 32767 gives word 131066, clamped to 65535 and so stored as 255.
    return std::clamp(word, 0, 65535) / 65535.0 * 255.0;
  });
}

// Each region of the source is one fifth low bits, then four fifths bytes.
CodecResult CopyBytePlane(const Settings& settings, Source source, Destination destination) {
  const FieldLayout layout = FieldLayoutOf(settings.fieldOrder);
  if (layout == kUnknownFields) return CMR_UnknownFieldOrder;
  if (source.size() < destination.size() * 5 / 4) return CMR_BufferTooSmall;
  const size_t regions = HasTwoStoredFields(layout) ? 2 : 1;
  const size_t sourceBytes = source.size() / regions;
  const size_t planeBytes = destination.size() / regions;
  for (size_t region = 0; region < regions; ++region) {
    // With two stored fields, 10 source bytes and 8 destination bytes, each region has 5 bytes:
    // the first is skipped and the next 4 are copied, so source bytes 1 to 4 and 6 to 9 fill the
    // destination.
    std::copy_n(source.data() + region * sourceBytes + sourceBytes / 5, planeBytes,
                destination.data() + region * planeBytes);
  }
  return CMR_Success;
}

// Sample n of a v210 line lies in word n / 3, and its top eight bits at this shift.
constexpr int V210Shift(size_t sample) { return 10 * (sample % 3) + 2; }

void PackV210Line(Source bytes, Destination words) {
  uint32_t word = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // A new word begins at every third sample, and the word is stored after each one, so a line
    // that ends inside a word still has its last samples written. Bytes 0x10, 0x80, 0x80 go to
    // shifts 2, 12 and 22 and make 0x20080040.
    word = (i % 3 == 0 ? 0 : word) | uint32_t{bytes[i]} << V210Shift(i);
    Store(words, i / 3, word);
  }
}

void UnpackV210Line(Source words, Destination bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<uint8_t>(Load<uint32_t>(words, i / 3) >> V210Shift(i));
  }
}

// The 8-bit side decides the number of lines.
CodecResult ConvertV210(const Settings& settings, Source source, Destination destination) {
  if (settings.componentOrder != CCO_CbYCrY) return CMR_UnknownComponentOrder;
  // Must precede the division by bytePitch below.
  if (settings.width == 0) return CMR_InvalidParameter;
  const bool packs = settings.destinationType == CT_V210;
  const size_t bytePitch = size_t{settings.width} * 2;
  const size_t wordPitch = V210RowBytes(settings.width);
  const size_t sourcePitch = packs ? bytePitch : wordPitch;
  const size_t destinationPitch = packs ? wordPitch : bytePitch;
  // Partial lines are ignored: at width 4 a line is 8 bytes, so 20 bytes give 2 lines and the last
  // 4 are left out. Fewer than 8 bytes give no line and still succeed.
  const size_t lines = (packs ? source.size() : destination.size()) / bytePitch;
  if (source.size() < lines * sourcePitch || destination.size() < lines * destinationPitch) {
    return CMR_BufferTooSmall;
  }
  const auto convertLine = packs ? PackV210Line : UnpackV210Line;
  for (size_t line = 0; line < lines; ++line) {
    convertLine(source.subspan(line * sourcePitch, sourcePitch),
                destination.subspan(line * destinationPitch, destinationPitch));
  }
  return CMR_Success;
}

CodecResult ConvertTo8Bit(const Settings& settings, Source source, Destination destination) {
  switch (settings.sourceType) {
    case CT_UCHAR: return CMR_Success;
    case CT_SHORT:
    case CT_USHORT_10_6: return KeepHighBytes(source, destination);
    case CT_USHORT_2_14: return NarrowFrom2_14(settings, source, destination);
    case CT_10Bit_2_8: return CopyBytePlane(settings, source, destination);
    case CT_V210: return ConvertV210(settings, source, destination);
    default: return CMR_NotSupported;
  }
}

CodecResult ConvertFrom8Bit(const Settings& settings, Source source, Destination destination) {
  switch (settings.destinationType) {
    case CT_USHORT_10_6: return WidenWithAlpha(settings, source, destination, source.size(), kTo10_6);
    case CT_SHORT: return WidenTo16Bit(settings, source, destination);
    case CT_USHORT_2_14: return WidenTo2_14(settings, source, destination);
    case CT_V210: return ConvertV210(settings, source, destination);
    default: return CMR_NotSupported;
  }
}

// BT.601 in 14 fractional bits. The constants fold in the chroma offset and the rounding.
std::array<int, 3> ToRgb(int y, int cb, int cr) {
  // Neutral chroma, 128 and 128, makes each chroma sum 8192, half a unit, so all three results
  // equal y; luma is not rescaled. The clamp is needed for strong colours: y 200 with cr 240 gives
  // 354 for red, held to 255.
  const auto level = [y](int chroma) { return std::clamp((16384 * y + chroma) >> 14, 0, 255); };
  return {level(22458 * cr - 2866432), level(-5512 * cb - 11439 * cr + 2177920), level(28384 * cb - 3624960)};
}

template <class Component>
CodecResult WriteRgb(const Settings& settings, Source source, Destination destination, Widening widening) {
  if (settings.width == 0) return CMR_InvalidParameter;
  if (settings.componentOrder != CCO_ARGB && settings.componentOrder != CCO_BGRA) return CMR_Success;
  const size_t lines = source.size() / (size_t{settings.width} * 2);
  // An odd count could read past the end. Width 3 with 3 lines is 18 source bytes and 9 pixels;
  // pixel 8 would take Cr from byte 18, so 8 pixels are written.
  const size_t pixels = lines * settings.width / 2 * 2;  // whole pairs
  if (destination.size() < pixels * 4 * sizeof(Component)) return CMR_BufferTooSmall;

  for (size_t pixel = 0; pixel < pixels; ++pixel) {
    // Two pixels share one Cb and one Cr: pixel 5 reads luma at byte 11, Cb at 8 and Cr at 10.
    const size_t pair = pixel / 2 * 4;
    const auto [r, g, b] = ToRgb(source[2 * pixel + 1], source[pair], source[pair + 2]);
    const auto widen = [&](int value) { return static_cast<Component>(value * widening.scale); };
    std::array argb = {static_cast<Component>(widening.opaqueAlpha), widen(r), widen(g), widen(b)};
    if (settings.componentOrder == CCO_BGRA) std::ranges::reverse(argb);
    Store(destination, pixel, argb);
  }
  return CMR_Success;
}

CodecResult ConvertToRgb(const Settings& settings, Source source, Destination destination) {
  if (settings.sourceType != CT_UCHAR) return CMR_Success;
  switch (settings.destinationType) {
    case CT_UCHAR: return WriteRgb<uint8_t>(settings, source, destination, kTo8Bit);
    case CT_SHORT: return WriteRgb<uint16_t>(settings, source, destination, kTo16Bit);
    case CT_USHORT_2_14: return WriteRgb<uint16_t>(settings, source, destination, kTo2_14);
    default: return CMR_NotSupported;
  }
}

}  // namespace

CodecResult ComponentTypeConverter::Convert(const uint8_t* source, uint32_t sourceSize, uint8_t* destination,
                                            uint32_t destinationSize, bool toRGB) const {
  if (!source || !destination || sourceSize == 0 || destinationSize == 0) return CMR_InvalidParameter;
  const Source from(source, sourceSize);
  const Destination to(destination, destinationSize);
  if (toRGB) return ConvertToRgb(*this, from, to);
  // An 8-bit destination is tested first, so 8-bit to 8-bit lands in ConvertTo8Bit, which returns
  // CMR_Success without copying.
  if (destinationType == CT_UCHAR) return ConvertTo8Bit(*this, from, to);
  return sourceType == CT_UCHAR ? ConvertFrom8Bit(*this, from, to) : CMR_NotSupported;
}

}  // namespace da100
