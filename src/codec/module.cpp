/*
 * Guards the codec's start-up with one flag that both ways of starting share, so that
 * DVCodecStartup is not repeated while the module runs.
 */
#include "codec/module.h"

#include "codec/global_critical_section.h"
#include "da100/codec_interface.h"

namespace da100 {
namespace {

bool g_moduleStarted = false;
CriticalSectionRecord g_globalCriticalSection;

}  // namespace

DVCode ModuleStartup() {
  if (g_moduleStarted) return DV_OK;
  const DVCode code = StartModuleForComponent();
  if (code == DV_OK) InitializeGlobalCriticalSection(&g_globalCriticalSection);
  return code;
}

void ModuleShutdown() {
  DVCodecShutdown();
  DeleteGlobalCriticalSection(&g_globalCriticalSection);
  g_moduleStarted = false;
}

DVCode StartModuleForComponent() {
  if (g_moduleStarted) return DV_OK;
  const DVCode code = DVCodecStartup();
  // A failed start leaves the flag false, so the next call tries again.
  g_moduleStarted = code == DV_OK;
  return code;
}

bool IsModuleStarted() { return g_moduleStarted; }

}  // namespace da100
