/*
 * Finds the first injected fault that matches a host call and has no skips left, then throws or
 * returns it.
 */
#include "host/faults.h"

#include <new>
#include <stdexcept>

namespace da100 {

std::optional<Fault> Faults::Strike(HostCall call, const GUID& subject) {
  for (Fault& fault : faults_) {
    const bool matches = fault.call == call && (fault.subject == GUID_NULL || fault.subject == subject);
    // With a skip of 2, two matching calls pass and the third is hit; the count then stays below
    // zero, so later ones are hit too.
    if (!matches || fault.skip-- > 0) continue;
    if (fault.effect == FaultEffect::kThrow) throw std::runtime_error("injected host fault");
    if (fault.effect == FaultEffect::kThrowBadAlloc) throw std::bad_alloc();
    return fault;
  }
  return std::nullopt;
}

}  // namespace da100
