/*
 * Checks where a component's messages go once Initialize has taken its receivers from the host:
 * errors to the host's messages and the log, other levels to the log alone. Each host is declared
 * before its component, so the component is destroyed first and can still release it.
 */
#include "framework/cm_unknown.h"

#include <gtest/gtest.h>

#include "framework/test_component.h"
#include "host/stand_in_host.h"

namespace da100 {
namespace {

TEST(Messages, ErrorsReachBothReceiversAndOtherLevelsTheLoggerAlone) {
  StandInHost host;
  TestComponent component;
  // There is no receiver before Initialize, and this text must not turn up in the lists below.
  component.ReportError(kErrorLevel, "nobody listens yet\n");
  ASSERT_EQ(component.Initialize(&host), MOX_S_OK);

  // This call does not format, so the percent sign must come through unchanged.
  component.ReportError(kErrorLevel, "100%\n");
  component.ReportErrorFormatted(kErrorLevel, "%s %d\n", "code", -7);
  component.ReportError(2, "note\n");
  component.ReportErrorFormatted(2, "note %d\n", 2);
  EXPECT_EQ(host.TakeMessages(), "100%\ncode -7\n");
  EXPECT_EQ(host.TakeLog(), "100%\ncode -7\nnote\nnote 2\n");
}

TEST(Messages, AComponentDoesWithoutALogger) {
  const Fault faults[] = {
      {.subject = IID_IComponentFactory},
      {.subject = IID_IComponentFactory, .result = MOX_S_FALSE, .effect = FaultEffect::kServe},
      {.call = HostCall::kCreate, .subject = CLSID_Logger},
      {.call = HostCall::kCreate, .subject = CLSID_Logger, .result = MOX_S_OK},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(&fault - faults);
    StandInHost host;
    host.Inject(fault);
    TestComponent component;
    EXPECT_EQ(component.Initialize(&host), MOX_S_OK);
    component.ReportErrorFormatted(kErrorLevel, "error %d\n", 1);
    EXPECT_EQ(host.TakeMessages(), "error 1\n");
    EXPECT_EQ(host.TakeLog(), "");
    // One reference remains without a logger; with both receivers it is two, as in the next test.
    EXPECT_EQ(host.References(), 1);
  }
}

TEST(Messages, InitialisingAgainReplacesTheReceivers) {
  StandInHost first, second;
  TestComponent component;
  ASSERT_EQ(component.Initialize(&first), MOX_S_OK);
  ASSERT_EQ(component.Initialize(&second), MOX_S_OK);
  EXPECT_EQ(first.References(), 0);
  EXPECT_EQ(second.References(), 2);
}

}  // namespace
}  // namespace da100
