// Writes everything of a frame that is not video: the header, subcode, VAUX and audio blocks in full, and
// of each video block its ID and a zero QNO byte.
#pragma once

#include <cstdint>

namespace da100 {

// `frame` may have any alignment. A non-zero `pairPhase` gives a 720-line frame channels 2 and 3. An id
// that names no standard writes nothing.
using SystemBlockWriter = void (*)(uint8_t* frame, uint32_t standard, uint32_t pairPhase);

void WriteDIFSystemBlocks(uint8_t* frame, uint32_t standard, uint32_t pairPhase);
void WriteDIFSystemBlocksSSE2(uint8_t* frame, uint32_t standard, uint32_t pairPhase);

// Zeroes all that follows the ID in every video block, so that the bits which the segment encoder leaves
// alone do not depend on what the buffer held.
void ClearVideoPayload(uint8_t* frame, uint32_t standard);

}  // namespace da100
