// ICMUnknown, the interface through which typed values pass, and the means to implement it.
#pragma once

#include <da100/unknown.h>
#include <da100/value_types.h>

namespace da100 {

// One write (slots 3 to 42) and one read (slots 43 to 83) for each value type. Compilers disagree on the
// order of overloaded virtuals, so each slot has a name of its own behind the SetValue and GetValue
// overloads. A read that fails leaves its destination as it was.
class ICMUnknown : public IMOXUnknown {
 public:
  // A key picks its own slot.
  template <class T>
  CodecResult SetValue(const Key<T>& key, typename Key<T>::Value value) {
    return SetValue(key.id, value);
  }
  template <class T>
  CodecResult GetValue(const Key<T>& key, T* out) {
    return GetValue(key.id, out);
  }
  CodecResult SetValue(const Key<Text>& key, const char* text) { return SetValue(key.id, text, kTextSize); }
  CodecResult GetValue(const Key<Text>& key, Text* out) {
    uint32_t length = kTextSize;
    return GetValue(key.id, *out, &length);
  }

  // The value, or `absent` if the object has none.
  template <class T>
  T GetValueOr(const Key<T>& key, typename Key<T>::Value absent = {}) {
    GetValue(key, &absent);
    return absent;
  }

#define DA100_WRITE_SLOT(Type)                                      \
  virtual CodecResult Type##Write(const GUID& key, Type value) = 0; \
  CodecResult SetValue(const GUID& key, Type value) { return Type##Write(key, value); }

// `size` is the most that may be stored, terminating zero included: 1 to kTextSize. A longer text is cut.
#define DA100_WRITE_TEXT_SLOT(Type)                                                    \
  virtual CodecResult TextWrite(const GUID& key, const char* text, uint32_t size) = 0; \
  CodecResult SetValue(const GUID& key, const char* text, uint32_t size) {             \
    return TextWrite(key, text, size);                                                 \
  }

#define DA100_READ_SLOT(Type)                                     \
  virtual CodecResult Type##Read(const GUID& key, Type* out) = 0; \
  CodecResult GetValue(const GUID& key, Type* out) { return Type##Read(key, out); }

// *length is the size of the buffer going in, and the number of characters coming out.
#define DA100_READ_TEXT_SLOT(Type)                                                   \
  virtual CodecResult TextRead(const GUID& key, char* buffer, uint32_t* length) = 0; \
  CodecResult GetValue(const GUID& key, char* buffer, uint32_t* length) {            \
    return TextRead(key, buffer, length);                                            \
  }

  DA100_VALUE_TYPES(DA100_WRITE_SLOT, DA100_SKIP, DA100_WRITE_TEXT_SLOT)
  DA100_VALUE_TYPES(DA100_READ_SLOT, DA100_READ_SLOT, DA100_READ_TEXT_SLOT)

#undef DA100_WRITE_SLOT
#undef DA100_WRITE_TEXT_SLOT
#undef DA100_READ_SLOT
#undef DA100_READ_TEXT_SLOT
};

// Implements the 81 typed slots of `Interface` by calling, with the arguments unchanged,
//   Derived::WriteValue(key, value)   Derived::WriteValue(key, text, size)
//   Derived::ReadValue(key, out)      Derived::ReadValue(key, buffer, length)
template <class Derived, class Interface>
class TypedAccessors : public Interface {
#define DA100_FORWARD_READ(Type) \
  CodecResult Type##Read(const GUID& key, Type* out) final { return Self().ReadValue(key, out); }

#define DA100_FORWARD(Type) \
  DA100_FORWARD_READ(Type)  \
  CodecResult Type##Write(const GUID& key, Type value) final { return Self().WriteValue(key, value); }

  DA100_VALUE_TYPES(DA100_FORWARD, DA100_FORWARD_READ, DA100_SKIP)

#undef DA100_FORWARD_READ
#undef DA100_FORWARD

  CodecResult TextRead(const GUID& key, char* buffer, uint32_t* length) final {
    return Self().ReadValue(key, buffer, length);
  }
  CodecResult TextWrite(const GUID& key, const char* text, uint32_t size) final {
    return Self().WriteValue(key, text, size);
  }

  Derived& Self() { return static_cast<Derived&>(*this); }
};

}  // namespace da100
