// What the whole process, the loaded library included, takes from the C library's heap and from the system.
#pragma once

#include <cstdint>

namespace da100 {

uint64_t AllocationsSoFar();

// Gives free heap memory back first, so that a later reading shows whatever has used it since.
double ResidentMebibytes();

}  // namespace da100
