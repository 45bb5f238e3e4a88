// A distinct name for each value type, by which the property store tells a field's type.
#pragma once

#include <da100/value_types.h>

#include <string_view>

namespace da100 {

template <class T>
constexpr std::string_view TypeName() = delete;

#define DA100_NAME_TYPE(Type)                   \
  template <>                                   \
  constexpr std::string_view TypeName<Type>() { \
    return #Type;                               \
  }

DA100_VALUE_TYPES(DA100_NAME_TYPE, DA100_NAME_TYPE, DA100_NAME_TYPE)

#undef DA100_NAME_TYPE

}  // namespace da100
