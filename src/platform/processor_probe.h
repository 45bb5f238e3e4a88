// Finds out, once per process, whether the processor runs the SIMD classes.
#pragma once

#include <cstdint>

namespace da100 {

// Answers g_simdSupported. The first call, from any thread, fills the flags below.
bool ProbeSIMDSupport();

extern bool g_simdSupported;  // MMX and SSE
extern bool g_sse2Supported;

// Bits of the processor's feature word.
constexpr uint32_t kFeatureMMX = 1u << 23;
constexpr uint32_t kFeatureSSE = 1u << 25;
constexpr uint32_t kFeatureSSE2 = 1u << 26;

constexpr int kVendorTextBytes = 13;

// Describes the processor that the library is built for, whoever made it: the features to probe for, and no
// extended ones. Answers 1.
int32_t GetCPUInfo(uint32_t* features, uint32_t* extFeatures, char* vendor);

}  // namespace da100
