// What every pipeline factory is told besides the host format: which twin of a class to build.
#pragma once

#include <cstdint>

namespace da100 {

struct FactoryContext {
  bool usePlain = false;   // the scalar classes in place of their SIMD twins
  bool rgbDirect = false;  // the formatters for R'G'B'-coded blocks
};

// Chooses the SIMD classes if the processor runs them. Returns `context`.
FactoryContext* InitFactoryContext(FactoryContext* context);

// The engine does not use these two. Both answer 0.
int32_t SetFactoryUsePlain(FactoryContext* context, bool value);
int32_t SetFactoryRGBDirect(FactoryContext* context, bool value);

}  // namespace da100
