// The least that a component can be, with the framework's protected members opened to the tests.
#pragma once

#include "framework/class_factory.h"
#include "framework/cm_unknown.h"

namespace da100 {

inline constexpr GUID IID_ITestComponent = ParseGuid("7E570000-0000-0000-0000-000000000001");

// A base before CCMUnknown, so that these lie at negative offsets from it.
struct EarlyFields {
  alignas(8) Text early = {};
};

class TestComponent final : public ComponentFace<TestComponent, ICMUnknown>,
                            public EarlyFields,
                            public CCMUnknown {
 public:
  using CCMUnknown::CCMUnknown;
  using CCMUnknown::classUID_;
  using CCMUnknown::RegisterProperty;

  MOXResult NondelegatingQueryInterface(const GUID& iid, void** out) override {
    if (iid == IID_ITestComponent) return HandOut(this, out);
    return CCMUnknown::NondelegatingQueryInterface(iid, out);
  }

  void FinalRelease() override {
    if (finalReleases) ++*finalReleases;
  }

  int* finalReleases = nullptr;
  alignas(8) Text late = {};
};

}  // namespace da100
