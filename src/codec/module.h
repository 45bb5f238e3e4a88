// The state that the library's components share. The host starts and stops it from one thread.
#pragma once

#include "da100/dv_codes.h"

namespace da100 {

// Does nothing while the module is started.
DVCode ModuleStartup();

// Components that outlive this answer CMR_NotInitialized until the module is started again.
void ModuleShutdown();

// Starts the module without its lock, for a component that is created before any ModuleStartup.
DVCode StartModuleForComponent();

bool IsModuleStarted();

}  // namespace da100
