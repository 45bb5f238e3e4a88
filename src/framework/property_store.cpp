// CCMUnknown's typed properties. The order of the tests in each operation decides which refusal a host sees.
#include <cstring>

#include "framework/cm_unknown.h"

namespace da100 {
namespace {

// Carries a list of types as an empty argument, so that the helpers below can deduce it and fold
// over it.
template <class... Types>
struct TypeList {};

using NumericTypes =
    TypeList<uint8_t, int8_t, uint16_t, int16_t, uint32_t, int32_t, uint64_t, int64_t, double>;

// A one-byte field can be read, but takes no write.
using WritableNumericTypes = TypeList<uint16_t, int16_t, uint32_t, int32_t, uint64_t, int64_t, double>;

// The bytes of the listed type that has this name; 0 if none has.
template <class... Types>
size_t SizeOf(std::string_view typeName, TypeList<Types...>) {
  // Type names are distinct, so at most one term of the sum is not 0.
  return ((typeName == TypeName<Types>() ? sizeof(Types) : 0) + ...);
}

template <class Field, class T>
bool StoreIfNamed(std::string_view typeName, char* field, T value) {
  if (typeName != TypeName<Field>()) return false;
  // Converts before copying, so the bytes written have the field's own width. An int8_t of -1
  // stored in a uint32_t field becomes 4294967295.
  const auto converted = static_cast<Field>(value);
  // The field is known only as a byte address, so it is copied into and not assigned through a
  // cast pointer.
  std::memcpy(field, &converted, sizeof converted);
  return true;
}

// Stores `value` as the listed type that has this name; false if none has.
template <class T, class... Fields>
bool StoreAs(std::string_view typeName, TypeList<Fields...>, char* field, T value) {
  // The fold stops at the first type that matches, so the field is written once at most.
  return (StoreIfNamed<Fields>(typeName, field, value) || ...);
}

// Copies at most `size` bytes, the terminating zero among them, and answers the number of characters.
uint32_t CopyText(char* to, const char* from, uint32_t size) {
  // `size` must be at least 1, because the zero is written in any case. With size 4, "abcd" is
  // stored as "abc" and the answer is 3.
  uint32_t length = 0;
  for (; length + 1 < size && from[length] != '\0'; ++length) to[length] = from[length];
  to[length] = '\0';
  return length;
}

}  // namespace

const PropertyInfo* CCMUnknown::FindProperty(const GUID& property) const {
  return FindPropertyInfo({classUID_, property});
}

// Takes the result of FindProperty as it is, null included. After CMR_Success the caller may use
// `info` without a test of its own.
CodecResult CCMUnknown::CheckWritable(const PropertyInfo* info) const {
  if (!info) return CMR_PropertyNotFound;
  return info->readOnly && propertiesLocked_ ? CMR_PropertyReadOnly : CMR_Success;
}

// The offset was measured from the CCMUnknown part in RegisterProperty, so it must be applied to
// the same base here.
char* CCMUnknown::FieldOf(const PropertyInfo& info) { return reinterpret_cast<char*>(this) + info.offset; }

CodecResult CCMUnknown::ReadField(const GUID& property, std::string_view typeName, void* out, size_t size) {
  if (!out) return CMR_InvalidParameter;
  const PropertyInfo* info = FindProperty(property);
  if (!info) return CMR_PropertyNotFound;
  // The names must be equal, with no widening on reads. This also makes `size` the size of the
  // field, which the copy below relies on.
  if (info->typeName != typeName) return CMR_PropertyTypeMismatch;
  std::memcpy(out, FieldOf(*info), size);
  return CMR_Success;
}

CodecResult CCMUnknown::WriteField(const GUID& property, std::string_view typeName, const void* value,
                                   size_t size) {
  const PropertyInfo* info = FindProperty(property);
  // Lookup and lock are tested before the type, so a locked read-only property answers
  // CMR_PropertyReadOnly even to a value of the wrong type.
  if (const CodecResult result = CheckWritable(info); result != CMR_Success) return result;
  if (info->typeName != typeName) return CMR_PropertyTypeMismatch;
  std::memcpy(FieldOf(*info), value, size);
  return CMR_Success;
}

bool CCMUnknown::CanConvertValue(std::string_view source, std::string_view field) {
  if (source == field) return true;
  const size_t sourceSize = SizeOf(source, NumericTypes{});
  // A type outside the list has size 0 and is refused on either side. int8_t goes into uint16_t (2
  // > 1), but uint32_t does not go into int32_t (4 > 4 fails). A 64-bit integer goes into a double
  // only through the test by name, and a double goes into no integer.
  return sourceSize != 0 && (field == TypeName<double>() || SizeOf(field, NumericTypes{}) > sourceSize);
}

template <class T>
CodecResult CCMUnknown::SetNumericValue(const GUID& property, T value) {
  const PropertyInfo* info = FindProperty(property);
  if (const CodecResult result = CheckWritable(info); result != CMR_Success) return result;
  if (!CanConvertValue(TypeName<T>(), info->typeName)) return CMR_PropertyTypeMismatch;
  // A uint8_t value for a uint8_t field passes CanConvertValue, but the writable list has no
  // one-byte type, so it ends as a mismatch here.
  return StoreAs(info->typeName, WritableNumericTypes{}, FieldOf(*info), value) ? CMR_Success
                                                                                : CMR_PropertyTypeMismatch;
}

// The template's body is in this file alone, so each numeric type that WriteValue passes on from
// other files needs an instantiation here.
template CodecResult CCMUnknown::SetNumericValue(const GUID&, double);
template CodecResult CCMUnknown::SetNumericValue(const GUID&, int64_t);
template CodecResult CCMUnknown::SetNumericValue(const GUID&, uint64_t);
template CodecResult CCMUnknown::SetNumericValue(const GUID&, int32_t);
template CodecResult CCMUnknown::SetNumericValue(const GUID&, uint32_t);
template CodecResult CCMUnknown::SetNumericValue(const GUID&, int16_t);
template CodecResult CCMUnknown::SetNumericValue(const GUID&, uint16_t);
template CodecResult CCMUnknown::SetNumericValue(const GUID&, int8_t);
template CodecResult CCMUnknown::SetNumericValue(const GUID&, uint8_t);

CodecResult CCMUnknown::GetStringValue(const GUID& property, char* buffer, uint32_t* length) {
  const PropertyInfo* info = FindProperty(property);
  if (!info) return CMR_PropertyNotFound;
  if (!buffer || !length) return CMR_InvalidParameter;
  // A property that is not text is reported as not found, unlike the type mismatch of ReadField.
  if (info->typeName != TypeName<Text>()) return CMR_PropertyNotFound;
  const char* text = FieldOf(*info);
  // `*length` comes in as the buffer's size and must leave room for the zero: "abcd" needs 5. A
  // refusal leaves it unchanged; success sets it to the number of characters, here 4.
  if (std::strlen(text) >= *length) return CMR_PropertyBufferSize;
  *length = CopyText(buffer, text, *length);
  return CMR_Success;
}

CodecResult CCMUnknown::SetStringValue(const GUID& property, const char* text, uint32_t size) {
  const PropertyInfo* info = FindProperty(property);
  if (const CodecResult result = CheckWritable(info); result != CMR_Success) return result;
  // `size` counts the terminating zero, so at most kTextSize - 1 characters are kept.
  if (size > kTextSize) return CMR_PropertyValueTooLong;
  // CopyText would write its zero even for a size of 0, so that size must not get through.
  if (size == 0) return CMR_PropertyBufferSize;
  if (!text) return CMR_InvalidParameter;
  if (info->typeName != TypeName<Text>()) return CMR_PropertyNotFound;
  CopyText(FieldOf(*info), text, size);
  return CMR_Success;
}

}  // namespace da100
