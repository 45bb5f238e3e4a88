// The ways in which the stand-in host can be told to misbehave.
#pragma once

#include <da100/guid.h>
#include <da100/results.h>

#include <optional>
#include <vector>

namespace da100 {

enum class HostCall {
  kQuery,     // QueryInterface of any host object; its subject is the interface
  kCreate,    // IComponentFactory::CreateInstance; its subject is the class
  kGetValue,  // a read of a data format or a buffer descriptor; its subject is the key
  kDefinePlugin,
  kSetAttribute,
  kDefineComponent,
  kClone,    // a refusal gives null
  kIsValid,  // answers the fault's result
  kGetNext,
};

enum class FaultEffect {
  kRefuse,  // answer the result and do nothing: with MOX_S_OK, that is success without an object
  kServe,   // do the work, but answer the result
  kThrow,
  kThrowBadAlloc,
};

struct Fault {
  HostCall call = HostCall::kQuery;
  GUID subject = GUID_NULL;  // null: any
  MOXResult result = MOX_E_FAIL;
  FaultEffect effect = FaultEffect::kRefuse;
  int skip = 0;  // matching calls that still go well; all later ones are hit
};

// While it holds a fault, only one thread may call the host.
class Faults {
 public:
  void Inject(const Fault& fault) { faults_.push_back(fault); }
  void Clear() { faults_.clear(); }

  // Runs a host call: answers what `work` answers, unless a fault strikes.
  template <class Work>
  MOXResult Run(HostCall call, const GUID& subject, Work work) {
    const std::optional<Fault> fault = Strike(call, subject);
    if (!fault) return work();
    if (fault->effect == FaultEffect::kServe) work();
    return fault->result;
  }

  // The same for a call that only has a result to give.
  MOXResult Answer(HostCall call, MOXResult usual = MOX_S_OK) {
    return Run(call, GUID_NULL, [usual] { return usual; });
  }

 private:
  // The fault that hits this call, if any. One that throws does so here.
  std::optional<Fault> Strike(HostCall call, const GUID& subject);

  std::vector<Fault> faults_;
};

}  // namespace da100
