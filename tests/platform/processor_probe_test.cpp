/*
 * Checks that InitFactoryContext overwrites the flags it finds, and that each setter can then turn
 * its own flag on.
 */
#include "platform/processor_probe.h"

#include <gtest/gtest.h>

#include "platform/factory_context.h"

namespace da100 {
namespace {

// Every x86-64 processor has SSE2.
TEST(ProcessorProbe, ChoosesTheSimdClassesUnlessOverridden) {
  // Both start out true, so finding them false proves that they were written.
  FactoryContext context{.usePlain = true, .rgbDirect = true};
  EXPECT_EQ(InitFactoryContext(&context), &context);
  EXPECT_FALSE(context.usePlain || context.rgbDirect);
  EXPECT_TRUE(g_simdSupported && g_sse2Supported);

  EXPECT_EQ(SetFactoryUsePlain(&context, true), 0);
  EXPECT_TRUE(context.usePlain && !context.rgbDirect);
  EXPECT_EQ(SetFactoryRGBDirect(&context, true), 0);
  EXPECT_TRUE(context.rgbDirect);
}

}  // namespace
}  // namespace da100
