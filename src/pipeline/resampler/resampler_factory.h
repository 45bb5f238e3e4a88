// Picks the resampler for a resolution and a processor.
#pragma once

#include <cstdint>
#include <memory>

#include "pipeline/resampler/resampler.h"
#include "platform/factory_context.h"

namespace da100 {

// The quality filter at full resolution, else the draft filter. A resampler's scratch lines are part of the
// object, so null is the only sign that memory ran out.
std::unique_ptr<CResampler> CreateResampler(const FactoryContext* context, uint32_t resolution);

}  // namespace da100
