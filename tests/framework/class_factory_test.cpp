/*
 * Checks the life of components made by CMOXClassFactory: creation, reference counts, aggregation
 * and what is left after a failure. The fixture makes a factory before each test and afterwards
 * requires that no object is alive and that the host is no longer referenced. A test must
 * therefore drop its own pointers before it ends.
 */
#include "framework/class_factory.h"

#include <gtest/gtest.h>

#include <thread>

#include "framework/test_component.h"
#include "host/stand_in_host.h"

namespace da100 {
namespace {

class ClassFactoryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(
        CMOXClassFactory::Create(CreateComponent<TestComponent>, IID_IMOXClassFactory, factory_.VoidOut()),
        MOX_S_OK);
  }

  void TearDown() override {
    // The factory counts as an object itself, so it must go before the count is read.
    factory_.Reset();
    EXPECT_EQ(CMOXUnknown::GetObjectCount(), 0u);
    EXPECT_EQ(host_.References(), 0);
  }

  InterfacePtr<ICMUnknown> MakeComponent() {
    InterfacePtr<ICMUnknown> component;
    EXPECT_EQ(factory_->CreateInstance(&host_, nullptr, IID_ITestComponent, component.VoidOut()), MOX_S_OK);
    return component;
  }

  StandInHost host_;
  InterfacePtr<IMOXClassFactory> factory_;
  void* out_ = this;  // not null, to show who writes it
};

TEST_F(ClassFactoryTest, RefusesMissingArgumentsWithoutWriting) {
  EXPECT_EQ(CMOXClassFactory::Create(nullptr, IID_IMOXClassFactory, &out_), MOX_E_INVALIDARG);
  EXPECT_EQ(CMOXClassFactory::Create(CreateComponent<TestComponent>, IID_IMOXClassFactory, nullptr),
            MOX_E_INVALIDARG);
  EXPECT_EQ(factory_->QueryInterface(IID_IMOXClassFactory, nullptr), MOX_E_INVALIDARG);
  EXPECT_EQ(factory_->CreateInstance(nullptr, nullptr, IID_ITestComponent, &out_), MOX_E_INVALIDARG);
  EXPECT_EQ(factory_->CreateInstance(&host_, nullptr, IID_ITestComponent, nullptr), MOX_E_INVALIDARG);
  EXPECT_EQ(out_, this);
}

TEST_F(ClassFactoryTest, AnUnknownInterfaceLeavesNothingAlive) {
  EXPECT_EQ(CMOXClassFactory::Create(CreateComponent<TestComponent>, IID_ILogger, &out_), MOX_E_NOINTERFACE);
  // The refused call has cleared out_, so it is set again to show that the next call clears it
  // too.
  EXPECT_EQ(std::exchange(out_, this), nullptr);
  EXPECT_EQ(factory_->CreateInstance(&host_, nullptr, IID_ILogger, &out_), MOX_E_NOINTERFACE);
  EXPECT_EQ(out_, nullptr);
}

TEST_F(ClassFactoryTest, AComponentOutlivesItsFactoryUntilItsLastRelease) {
  auto component = MakeComponent();
  int finalReleases = 0;
  // The counter is a local, so the component's last release has to come within this test.
  static_cast<TestComponent&>(*component).finalReleases = &finalReleases;
  // The two objects are the factory and the component. The second interface taken below adds a
  // reference, not an object.
  EXPECT_EQ(CMOXUnknown::GetObjectCount(), 2u);
  EXPECT_EQ(factory_.Detach()->Release(), 0u);

  InterfacePtr<IMOXUnknown> identity;
  ASSERT_EQ(Query(*component, identity), MOX_S_OK);
  EXPECT_EQ(component.Detach()->Release(), 1u);
  EXPECT_EQ(CMOXUnknown::GetObjectCount(), 1u);
  EXPECT_EQ(finalReleases, 0);
  EXPECT_EQ(identity.Detach()->Release(), 0u);
  EXPECT_EQ(finalReleases, 1);
}

TEST_F(ClassFactoryTest, AnAggregatedComponentCountsAndAnswersThroughItsOuterObject) {
  StandInHost outer;
  EXPECT_EQ(factory_->CreateInstance(&host_, &outer, IID_ITestComponent, &out_), MOX_CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out_, nullptr);

  InterfacePtr<IMOXUnknown> inner;
  // Under an outer object only IMOXUnknown is handed out at creation. That pointer keeps its own
  // count and leaves the outer one alone, while an interface queried from it counts on the outer
  // object.
  ASSERT_EQ(factory_->CreateInstance(&host_, &outer, IID_IMOXUnknown, inner.VoidOut()), MOX_S_OK);
  EXPECT_EQ(outer.References(), 0);

  InterfacePtr<ICMUnknown> face;
  ASSERT_EQ(inner->QueryInterface(IID_ITestComponent, face.VoidOut()), MOX_S_OK);
  EXPECT_EQ(outer.References(), 1);
  InterfacePtr<IMOXUnknown> identity;
  ASSERT_EQ(Query(*face, identity), MOX_S_OK);
  EXPECT_EQ(identity.Get(), &outer);

  face.Reset();
  identity.Reset();
  EXPECT_EQ(outer.References(), 0);
  EXPECT_EQ(inner.Detach()->Release(), 0u);
}

TEST_F(ClassFactoryTest, AFailingHostFailsCreationAndKeepsItsCounts) {
  // MOX_S_OK from the faulty host for IComponentFactory still ends in MOX_E_POINTER, and
  // exceptions come back as result codes. In each case out_ is cleared and the one object left is
  // the factory.
  const std::pair<Fault, MOXResult> cases[] = {
      {{.subject = IID_IHostDebugSink, .result = MOX_E_NOINTERFACE}, MOX_E_NOINTERFACE},
      {{.subject = IID_IComponentFactory, .result = MOX_S_OK}, MOX_E_POINTER},
      {{.subject = IID_IComponentFactory, .effect = FaultEffect::kThrow}, MOX_E_UNEXPECTED},
      {{.call = HostCall::kCreate, .effect = FaultEffect::kThrowBadAlloc}, MOX_E_OUTOFMEMORY},
  };
  for (const auto& [fault, expected] : cases) {
    SCOPED_TRACE(expected);
    host_.Inject(fault);
    out_ = this;
    EXPECT_EQ(factory_->CreateInstance(&host_, nullptr, IID_ITestComponent, &out_), expected);
    EXPECT_EQ(out_, nullptr);
    EXPECT_EQ(CMOXUnknown::GetObjectCount(), 1u);
    EXPECT_EQ(host_.References(), 0);
    host_.ClearFaults();
  }
}

TEST_F(ClassFactoryTest, CountsHoldAcrossThreads) {
  auto shared = MakeComponent();
  // Both threads copy and drop the shared pointer while making and releasing components. A lost
  // count would keep the last Release from returning 0 or fail the checks in TearDown.
  const auto churn = [&] {
    for (int i = 0; i < 2000; ++i) {
      const auto copy = shared;
      MakeComponent();
    }
  };
  std::thread other(churn);
  churn();
  other.join();
  EXPECT_EQ(shared.Detach()->Release(), 0u);
}

}  // namespace
}  // namespace da100
