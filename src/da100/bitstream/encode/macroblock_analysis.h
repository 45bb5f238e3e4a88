// What an encoder finds out about a macroblock before it quantises, in the plain and in the SSE2 form. The
// twins give the same results.
#pragma once

#include "da100/bitstream/encode/macroblock_record.h"

namespace da100 {

// True for the field DCT: the two fields differ by `fieldBias` more than the lines within each do.
bool ChooseDCTMode(const MacroblockRecord& record, int fieldBias);
bool ChooseDCTModeSSE2(const MacroblockRecord& record, int fieldBias);

// Each block's pixel class, from its samples.
void ClassifyPixels(const RateParameters& rate, MacroblockRecord& record);
void ClassifyPixelsSSE2(const RateParameters& rate, MacroblockRecord& record);

// Each block's class, from its pixel class and its transform.
void ClassifyBlocks(const RateParameters& rate, MacroblockRecord& record);
void ClassifyBlocksSSE2(const RateParameters& rate, MacroblockRecord& record);

}  // namespace da100
