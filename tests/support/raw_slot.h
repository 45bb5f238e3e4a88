// Calls an operation by its slot number, as a host built from other headers does.
#pragma once

#include <cstddef>
#include <cstring>

namespace da100 {

// The arguments must have the slot's exact types, with a pointer in place of a reference.
template <class Result, class... Arguments>
Result CallSlot(void* face, size_t slot, Arguments... arguments) {
  Result (**table)(void*, Arguments...);
  std::memcpy(&table, face, sizeof table);
  return table[slot](face, arguments...);
}

}  // namespace da100
