// The base of every component: its tie to the host, its messages (cm_unknown.cpp) and its typed properties
// (property_store.cpp).
#pragma once

#include <da100/host_services.h>
#include <da100/typed_values.h>

#include <type_traits>

#include "framework/mox_unknown.h"
#include "framework/property_registry.h"
#include "framework/type_names.h"

namespace da100 {

// Implements slots 0 to 83 of the main interface of `Derived`, a CCMUnknown.
template <class Derived, class Interface>
using ComponentFace = TypedAccessors<Derived, Delegating<Derived, Interface>>;

class CCMUnknown : public CMOXUnknown {
 public:
  using CMOXUnknown::CMOXUnknown;

  // Fails unless `host`, which is not null, answers IHostDebugSink. The logger is optional.
  MOXResult Initialize(IMOXUnknown* host) override;

  // The logger gets every message, the debug sink only those of kErrorLevel. The host does the formatting.
  void ReportError(uint32_t level, const char* text) const;
  [[gnu::format(printf, 3, 4)]] void ReportErrorFormatted(uint32_t level, const char* format, ...) const;

  // What a ComponentFace calls for the typed slots. To answer one type itself, a component adds an overload
  // beside `using CCMUnknown::ReadValue` or `using CCMUnknown::WriteValue`.
  template <class T>
  CodecResult ReadValue(const GUID& property, T* out) {
    return GetValue(property, out);
  }
  template <class T>
  CodecResult WriteValue(const GUID& property, T value) {
    if constexpr (std::is_arithmetic_v<T>) {
      return SetNumericValue(property, value);
    } else {
      return SetValue(property, value);
    }
  }
  CodecResult ReadValue(const GUID& property, char* buffer, uint32_t* length) {
    return GetStringValue(property, buffer, length);
  }
  CodecResult WriteValue(const GUID& property, const char* text, uint32_t size) {
    return SetStringValue(property, text, size);
  }

  // While locked, read-only properties refuse writes. Both answer CMR_Success.
  CodecResult LockProperties() {
    propertiesLocked_ = true;
    return CMR_Success;
  }
  CodecResult UnlockProperties() {
    propertiesLocked_ = false;
    return CMR_Success;
  }

  // Whether a value of type `source` may be written to a field of type `field`: a number goes into any wider
  // integer, whatever the sign of either, and into a double.
  static bool CanConvertValue(std::string_view source, std::string_view field);

 protected:
  // Makes `field`, a member of this component, a property of every component of its class.
  template <class T>
  void RegisterProperty(const GUID& property, T& field, bool readOnly = false) {
    const ptrdiff_t offset = reinterpret_cast<char*>(&field) - reinterpret_cast<char*>(this);
    RegisterPropertyInfo({classUID_, property}, {TypeName<T>(), offset, readOnly});
  }

  // The property store. A refusal changes nothing and writes no message.
  template <class T>
  CodecResult GetValue(const GUID& property, T* out) {
    return ReadField(property, TypeName<T>(), out, sizeof(T));
  }
  template <class T>
  CodecResult SetValue(const GUID& property, T value) {
    return WriteField(property, TypeName<T>(), &value, sizeof(T));
  }
  template <class T>
  CodecResult SetNumericValue(const GUID& property, T value);
  CodecResult GetStringValue(const GUID& property, char* buffer, uint32_t* length);
  CodecResult SetStringValue(const GUID& property, const char* text, uint32_t size);

  // Replaces the logger by a new one from the host. Only a host that promises a factory and gives none fails.
  MOXResult CreateLogger();

  IMOXUnknown* host_ = nullptr;  // not counted
  GUID classUID_{};              // the derived class sets it; its properties are registered under it

 private:
  const PropertyInfo* FindProperty(const GUID& property) const;
  CodecResult CheckWritable(const PropertyInfo* info) const;
  char* FieldOf(const PropertyInfo& info);
  CodecResult ReadField(const GUID& property, std::string_view typeName, void* out, size_t size);
  CodecResult WriteField(const GUID& property, std::string_view typeName, const void* value, size_t size);

  InterfacePtr<IHostDebugSink> debugSink_;
  InterfacePtr<ILogger> logger_;
  bool propertiesLocked_ = false;
};

}  // namespace da100
