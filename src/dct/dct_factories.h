// Builds the engine's transforms. The result is null when memory runs out, and needs Init before use.
#pragma once

#include <cstdint>
#include <memory>

#include "dct/forward_dct.h"
#include "dct/inverse_dct.h"
#include "platform/factory_context.h"

namespace da100 {

// Every resolution but RES_Full gives the class for half and quarter resolution.
std::unique_ptr<CInverseDCT> CreateInverseDCT(const FactoryContext* context, uint32_t resolution);

std::unique_ptr<CForwardDCT> CreateForwardDCT(const FactoryContext* context);

}  // namespace da100
