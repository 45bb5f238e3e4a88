/*
 * Keeps a lock inside an optional whose empty state means uninitialised, so entering and leaving
 * succeed only between initialisation and deletion.
 */
#include "codec/global_critical_section.h"

#include "platform/debug_output.h"

namespace da100 {

bool InitializeGlobalCriticalSection(CriticalSectionRecord* section) {
  if (!section) return false;
  // The message does not stop the call: emplace destroys the old lock and constructs a new one.
  if (*section) WriteDebugOutput("ASSERT: CriticalSection is already initialized!!!");
  section->emplace();
  return true;
}

bool DeleteGlobalCriticalSection(CriticalSectionRecord* section) {
  if (!section) return false;
  // Resetting an empty record does nothing, so a second deletion also answers true.
  section->reset();
  return true;
}

bool EnterGlobalCriticalSection(CriticalSectionRecord* section) {
  if (!IsCriticalSectionInitialized(section)) return false;
  (*section)->lock();
  return true;
}

bool LeaveGlobalCriticalSection(CriticalSectionRecord* section) {
  if (!IsCriticalSectionInitialized(section)) return false;
  (*section)->unlock();
  return true;
}

bool IsCriticalSectionInitialized(const CriticalSectionRecord* section) { return section && *section; }

}  // namespace da100
