/*
 * Intersects the features that GetCPUInfo names with those the processor reports, and keeps the
 * outcome in two global flags. They stay false until ProbeSIMDSupport has run, so call it before
 * reading them.
 */
#include "platform/processor_probe.h"

#include <cpuid.h>

#include <cstring>

namespace da100 {

bool g_simdSupported = false;
bool g_sse2Supported = false;

namespace {

uint32_t ReadFeatureWord() {
  constexpr unsigned kFeatureLeaf = 1;
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // A processor without this leaf counts as having no features.
  return __get_cpuid(kFeatureLeaf, &eax, &ebx, &ecx, &edx) ? edx : 0;
}

bool Probe() {
  uint32_t wanted = 0;
  uint32_t extended = 0;
  char vendor[kVendorTextBytes];
  GetCPUInfo(&wanted, &extended, vendor);

  const uint32_t present = wanted & ReadFeatureWord();
  g_simdSupported = (present & kFeatureMMX) && (present & kFeatureSSE);
  g_sse2Supported = present & kFeatureSSE2;
  return g_simdSupported;
}

}  // namespace

bool ProbeSIMDSupport() {
  // Threads that arrive during the first call wait here until the flags are filled.
  static const bool supported = Probe();
  return supported;
}

int32_t GetCPUInfo(uint32_t* features, uint32_t* /*extFeatures*/, char* vendor) {
  constexpr char kVendor[kVendorTextBytes] = "UnknownVendr";
  // Copies 12 letters and the terminating zero, so `vendor` needs room for kVendorTextBytes.
  std::memcpy(vendor, kVendor, sizeof kVendor);
  *features = kFeatureMMX | kFeatureSSE | kFeatureSSE2;
  return 1;
}

}  // namespace da100
