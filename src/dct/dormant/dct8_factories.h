// Builds the transforms for 8-bit video. The engine does not use them.
#pragma once

#include <cstdint>
#include <memory>

#include "dct/forward_dct.h"
#include "dct/inverse_dct.h"
#include "platform/factory_context.h"

namespace da100 {

// Every resolution but RES_Full gives the class for half and quarter resolution. Null when memory runs out.
std::unique_ptr<CInverseDCT> CreateInverseDCT8(const FactoryContext* context, uint32_t resolution);

std::unique_ptr<CForwardDCT> CreateForwardDCT8(const FactoryContext* context);

}  // namespace da100
