/*
 * Sets up the choices that factories read: the probe's answer, inverted, becomes usePlain.
 * InitFactoryContext overwrites both fields, so the setters must come after it.
 */
#include "platform/factory_context.h"

#include "platform/processor_probe.h"

namespace da100 {

FactoryContext* InitFactoryContext(FactoryContext* context) {
  *context = {.usePlain = !ProbeSIMDSupport(), .rgbDirect = false};
  return context;
}

int32_t SetFactoryUsePlain(FactoryContext* context, bool value) {
  context->usePlain = value;
  return 0;
}

int32_t SetFactoryRGBDirect(FactoryContext* context, bool value) {
  context->rgbDirect = value;
  return 0;
}

}  // namespace da100
