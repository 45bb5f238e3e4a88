// Which fields a host buffer holds, and in what order.
#pragma once

#include <da100/format_codes.h>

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

}  // namespace da100
