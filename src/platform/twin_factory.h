// Builds the plain class or its SIMD twin, as a factory context asks.
#pragma once

#include <memory>
#include <new>
#include <utility>

#include "platform/factory_context.h"

namespace da100 {

// Null when out of memory.
template <class Interface, class Plain, class Simd, class... Arguments>
std::unique_ptr<Interface> CreateTwin(const FactoryContext& context, Arguments... arguments) {
  if (context.usePlain) return std::unique_ptr<Interface>(new (std::nothrow) Plain(std::move(arguments)...));
  return std::unique_ptr<Interface>(new (std::nothrow) Simd(std::move(arguments)...));
}

}  // namespace da100
