// Counting that is safe on any thread. Each change answers the new value.
#pragma once

#include <atomic>
#include <cstdint>

namespace da100 {

inline uint32_t MOXInterlockedIncrement(uint32_t* value) { return ++std::atomic_ref(*value); }
inline uint32_t MOXInterlockedDecrement(uint32_t* value) { return --std::atomic_ref(*value); }

}  // namespace da100
