// A lock that the thread holding it may take again. Hold it with std::scoped_lock.
#pragma once

#include <mutex>

namespace da100 {

using CriticalSection = std::recursive_mutex;

}  // namespace da100
