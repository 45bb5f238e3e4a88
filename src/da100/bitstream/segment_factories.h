// Chooses between the plain and the SSE2 segment codecs and system-block writers.
#pragma once

#include <atomic>
#include <memory>

#include "da100/bitstream/decode/segment_decoder.h"
#include "da100/bitstream/encode/segment_encoder.h"
#include "da100/bitstream/layout/system_blocks.h"

namespace da100 {

struct FactoryContext;

// Null until SelectDIFWriter has run, and the same from then on.
extern std::atomic<SystemBlockWriter> g_writeDIFSystemBlocks;
void SelectDIFWriter();

// Null when out of memory, and before SelectDIFWriter has run.
std::unique_ptr<DA100VideoSegmentDecode> CreateSegmentDecoder(const FactoryContext& context);
std::unique_ptr<DA100VideoSegmentEncode> CreateSegmentEncoder(const FactoryContext& context);

}  // namespace da100
