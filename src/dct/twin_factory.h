// The step that all transform factories share.
#pragma once

#include <memory>
#include <new>

#include "platform/factory_context.h"

namespace da100 {

template <class Interface, class Plain, class Simd>
std::unique_ptr<Interface> CreateTwin(const FactoryContext& context) {
  if (context.usePlain) return std::unique_ptr<Interface>(new (std::nothrow) Plain);
  return std::unique_ptr<Interface>(new (std::nothrow) Simd);
}

}  // namespace da100
