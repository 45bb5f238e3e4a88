/*
 * Takes a critical section through its life: refused before initialisation, closed to a second
 * thread between enter and leave, uninitialised again after deletion. The second test captures
 * stderr around a repeated initialisation, which still succeeds.
 */
#include "codec/global_critical_section.h"

#include <gtest/gtest.h>

#include <future>

namespace da100 {
namespace {

// Tries the lock on a new thread, since the calling thread may own the section itself. The
// temporary lock is released before get() returns, so the probe leaves the section as it was.
bool IsFreeForAnotherThread(CriticalSection& section) {
  return std::async(std::launch::async,
                    [&] { return std::unique_lock(section, std::try_to_lock).owns_lock(); })
      .get();
}

TEST(GlobalCriticalSection, LocksOnlyBetweenItsInitialisationAndItsDeletion) {
  CriticalSectionRecord section;
  EXPECT_FALSE(InitializeGlobalCriticalSection(nullptr));
  EXPECT_FALSE(EnterGlobalCriticalSection(&section));

  ASSERT_TRUE(InitializeGlobalCriticalSection(&section));
  ASSERT_TRUE(EnterGlobalCriticalSection(&section));
  EXPECT_FALSE(IsFreeForAnotherThread(*section));
  ASSERT_TRUE(LeaveGlobalCriticalSection(&section));
  EXPECT_TRUE(IsFreeForAnotherThread(*section));

  EXPECT_TRUE(DeleteGlobalCriticalSection(&section));
  EXPECT_FALSE(IsCriticalSectionInitialized(&section));
}

TEST(GlobalCriticalSection, OnlyASecondInitialisationComplains) {
  CriticalSectionRecord section;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(InitializeGlobalCriticalSection(&section));
  EXPECT_TRUE(InitializeGlobalCriticalSection(&section));
  [[maybe_unused]] const std::string complaint = testing::internal::GetCapturedStderr();
#ifndef _WIN32  // there it goes to the debugger
  EXPECT_EQ(complaint, "ASSERT: CriticalSection is already initialized!!!");
#endif
}

}  // namespace
}  // namespace da100
