// Macroblock positions one at a time, or as a copy. The engine does not use these: it reads the tables.
#pragma once

#include <cstdint>
#include <memory>

#include "da100/bitstream/layout/macroblock_positions.h"

namespace da100 {

// Macroblock 0 to 134 of a channel's sequence. False, with nothing written, when either is out of range.
// An unknown standard writes nothing; nor does a channel above 3, except that 720 lines give (0, 0).
bool ComputeMacroblockPosition(uint32_t sequence, uint32_t macroblock, uint32_t channel, uint32_t standard,
                               MacroblockPosition& position);

// The entries that the standard does not have are (0, 0). Null when out of memory.
std::unique_ptr<MacroblockPositionTable<48>> BuildMacroblockPositionTable(uint32_t standard);

}  // namespace da100
