// The process-wide table that says where each property of a component class lies. It holds no values.
// It has no lock: register a class's properties before anything can look one up.
#pragma once

#include <da100/guid.h>

#include <cstddef>
#include <string_view>

namespace da100 {

struct PropertyKey {
  GUID classUID;
  GUID propertyUID;
};

bool operator<(const PropertyKey& left, const PropertyKey& right);

struct PropertyInfo {
  std::string_view typeName;  // from TypeName
  ptrdiff_t offset;           // bytes from the component's CCMUnknown part; may be negative
  bool readOnly;              // binds only while the component's properties are locked
};

// The first entry under a key stays.
void RegisterPropertyInfo(const PropertyKey& key, const PropertyInfo& info);

// Null if there is no such entry.
const PropertyInfo* FindPropertyInfo(const PropertyKey& key);

}  // namespace da100
