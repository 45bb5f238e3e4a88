// Picks the formatter class for a host format. A factory answers null for a format that no class serves, and
// when memory runs out.
#pragma once

#include <da100/format_codes.h>

#include <memory>

#include "pipeline/input_formatter.h"
#include "pipeline/output_formatter.h"
#include "platform/factory_context.h"

namespace da100 {

std::unique_ptr<CDCTInputFormatter> CreateInputFormatter(const FactoryContext& context,
                                                         DF_ComponentType_t componentType,
                                                         DF_ColorSpace_t colorSpace);

// `tenBitLines`: the formatter is to take the resampler's lines (the full raster), not macroblocks.
std::unique_ptr<CDCTOutputFormatter> CreateOutputFormatter(const FactoryContext& context,
                                                           DF_ComponentType_t componentType,
                                                           DF_Resolution_t resolution, bool tenBitLines,
                                                           DF_ColorSpace_t colorSpace);

}  // namespace da100
