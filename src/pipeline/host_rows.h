// Where a picture's lines lie in a host buffer. Input, output and the resamplers all address rows this way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pipeline/field_layout.h"

namespace da100 {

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

}  // namespace da100
