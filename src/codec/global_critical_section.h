// A lock that lives from the module's start-up to its shut-down. The component never enters it.
#pragma once

#include <optional>

#include "platform/critical_section.h"

namespace da100 {

using CriticalSectionRecord = std::optional<CriticalSection>;

// Each answers false for a null record, and the last three also for one that is not initialised.
bool InitializeGlobalCriticalSection(CriticalSectionRecord* section);
bool DeleteGlobalCriticalSection(CriticalSectionRecord* section);
bool EnterGlobalCriticalSection(CriticalSectionRecord* section);
bool LeaveGlobalCriticalSection(CriticalSectionRecord* section);
bool IsCriticalSectionInitialized(const CriticalSectionRecord* section);

}  // namespace da100
