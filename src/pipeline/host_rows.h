// Where a picture's lines lie in a host buffer. Input, output and the resamplers all address rows this way.
#pragma once

#include <da100/format_codes.h>

#include <cstddef>
#include <cstdint>

namespace da100 {

// The first field is the picture's even lines. The values are the field-order codes of the engine.
enum FieldLayout : uint32_t {
  kUnknownFields = 0,
  kInterleavedFields = BFO_Interleaved,
  kFirstFieldFirst = BFO_Field1First,
  kSecondFieldFirst = BFO_Field2First,
  kFirstFieldOnly = BFO_Field1Only,
  kSecondFieldOnly = BFO_Field2Only,
};

// A host has further codes for the same layouts, such as those of progressive pictures.
constexpr FieldLayout FieldLayoutOf(uint32_t fieldOrder) {
  switch (fieldOrder) {
    case BFO_Interleaved:
    case BFO_InterleavedSD:
    case BFO_Progressive: return kInterleavedFields;
    case BFO_Field1First:
    case BFO_EvenLinesFirst: return kFirstFieldFirst;
    case BFO_Field2First:
    case BFO_OddLinesFirst: return kSecondFieldFirst;
    case BFO_Field1Only:
    case BFO_EvenLinesOnly: return kFirstFieldOnly;
    case BFO_Field2Only:
    case BFO_OddLinesOnly: return kSecondFieldOnly;
    default: return kUnknownFields;
  }
}

constexpr bool HasTwoStoredFields(FieldLayout layout) {
  return layout == kFirstFieldFirst || layout == kSecondFieldFirst;
}

constexpr bool HasOneField(FieldLayout layout) {
  return layout == kFirstFieldOnly || layout == kSecondFieldOnly;
}

// From a row of the first stored field to the same row of the second. The gap lies between the two.
constexpr size_t SecondFieldOffset(size_t lines, size_t rowBytes, size_t fieldGap) {
  return lines / 2 * rowBytes + fieldGap;
}

// A pixel of a host buffer, counted from some first pixel.
struct RowPlace {
  // In a plane whose stored fields lie `secondFieldOffset` bytes apart.
  constexpr size_t RowOffset(size_t rowBytes, size_t secondFieldOffset) const {
    return line * rowBytes + (secondField ? secondFieldOffset : 0);
  }

  size_t x;
  size_t line;       // within the stored field
  bool secondField;  // of the two stored ones
};

// The start of a picture line that the buffer holds.
constexpr RowPlace PlaceOfLine(FieldLayout layout, uint32_t line) {
  if (layout == kInterleavedFields || layout == kUnknownFields) return {0, line, false};
  return {0, line / 2, HasTwoStoredFields(layout) && line % 2 == (layout == kFirstFieldFirst)};
}

// The rows of one plane of a host buffer.
struct HostRows {
  FieldLayout layout;
  size_t rowBytes;
  size_t secondField;  // see SecondFieldOffset; read only when two fields are stored

  constexpr bool Holds(uint32_t line) const {
    return !HasOneField(layout) || line % 2 == (layout == kSecondFieldOnly);
  }

  // The byte offset of a picture line that the buffer holds.
  constexpr size_t Offset(uint32_t line) const {
    return PlaceOfLine(layout, line).RowOffset(rowBytes, secondField);
  }
};

constexpr HostRows MakeHostRows(FieldLayout layout, size_t lines, size_t rowBytes, size_t fieldGap) {
  return {layout, rowBytes, SecondFieldOffset(lines, rowBytes, fieldGap)};
}

// The 8+2 layout stores each field, or the whole frame, as a plane of low bits with rows a quarter as long,
// and then the plane of high bytes.
struct SplitHostRows {
  HostRows lowBits;
  HostRows highBytes;
  size_t highBytesStart;
};

constexpr SplitHostRows MakeSplitHostRows(FieldLayout layout, size_t lines, size_t rowBytes,
                                          size_t fieldGap) {
  const size_t secondField = SecondFieldOffset(lines, rowBytes + rowBytes / 4, fieldGap);
  const size_t storedLines = HasTwoStoredFields(layout) || HasOneField(layout) ? lines / 2 : lines;
  return {{layout, rowBytes / 4, secondField}, {layout, rowBytes, secondField}, storedLines * rowBytes / 4};
}

// v210 packs the samples Cb Y Cr Y ... three to a 32-bit word, and pads a row to whole blocks of 48 pixels.
struct V210Place {
  size_t byteOffset;  // of the word
  uint32_t phase;     // the bit of that word at which the sample starts: 0, 10 or 20
};

// The place of the first sample of the pixel pair that starts at `x`.
constexpr V210Place V210PlaceOf(uint32_t x) { return {size_t{2} * x / 3 * 4, 2 * x % 3 * 10}; }

constexpr size_t V210RowBytes(size_t width) { return (width + 47) / 48 * 128; }

// Not for v210, whose pixels are no whole bytes. For 8+2, the bytes in the plane of high bytes.
constexpr size_t BytesPerPixel(DF_ComponentType_t type, DF_ColorSpace_t colorSpace) {
  const size_t components = colorSpace == CS_YCbCr601 || colorSpace == CS_YCbCr709 ? 2 : 4;
  return components * (type == CT_UCHAR || type == CT_10Bit_2_8 ? 1 : type == CT_FLOAT ? 4 : 2);
}

// The row bytes of a host that names none.
constexpr size_t DefaultRowBytes(DF_ComponentType_t type, DF_ColorSpace_t colorSpace, size_t width) {
  return type == CT_V210 ? V210RowBytes(width) : width * BytesPerPixel(type, colorSpace);
}

}  // namespace da100
