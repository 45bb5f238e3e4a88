// The one piece of process-wide state that the engines share.
#pragma once

#include <atomic>

namespace da100 {

// Set between DVCodecStartup and DVCodecShutdown. The tables are compiled in, so that there is nothing to
// build or to free, and nothing that an engine could be left pointing at.
extern std::atomic<bool> g_dvCodecStarted;

}  // namespace da100
