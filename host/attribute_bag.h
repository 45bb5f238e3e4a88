// The attributes of a data format or a buffer descriptor: one value of any type under each key.
#pragma once

#include <da100/typed_values.h>

#include <any>
#include <utility>
#include <vector>

#include "host/faults.h"

namespace da100 {

// ReadValue and WriteValue are what TypedAccessors calls.
class AttributeBag {
 public:
  explicit AttributeBag(Faults& faults);

  template <class T>
  CodecResult WriteValue(const GUID& key, T value) {
    Store(key, std::move(value));
    return CMR_Success;
  }

  template <class T>
  CodecResult ReadValue(const GUID& key, T* out) {
    return AsCodecResult(faults_->Run(HostCall::kGetValue, key, [&] { return Load(key, out); }));
  }

  CodecResult WriteValue(const GUID& key, const char* text, uint32_t size);
  CodecResult ReadValue(const GUID& key, char* buffer, uint32_t* length);

 protected:
  // Null if the key has no value.
  std::any* FindValue(const GUID& key);

 private:
  void Store(const GUID& key, std::any value);

  template <class T>
  CodecResult Load(const GUID& key, T* out) {
    if (!out) return CMR_InvalidParameter;
    const std::any* stored = FindValue(key);
    if (!stored) return CMR_PropertyNotFound;
    const T* value = std::any_cast<T>(stored);
    if (!value) return CMR_PropertyTypeMismatch;
    *out = *value;
    return CMR_Success;
  }

  Faults* faults_;
  std::vector<std::pair<GUID, std::any>> values_;
};

}  // namespace da100
