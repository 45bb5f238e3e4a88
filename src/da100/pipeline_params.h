// What the engine tells the transforms, formatters and resamplers before a frame.
#pragma once

#include "da100/configuration.h"
#include "da100/host_buffer.h"
#include "dct/dct_params.h"
#include "pipeline/formatter_info.h"
#include "pipeline/resampler/resampler.h"

namespace da100 {

DCTInitParams DCTParams(const Configuration& config);

FormatterInfo_t OutputFormatterInfo(const Configuration& config, HostPitch pitch);
FormatterInfo_t InputFormatterInfo(const Configuration& config, HostPitch pitch, bool tentFilter);

ResamplerInitParams DecodeResamplerParams(const Configuration& config, HostPitch pitch);
ResamplerInitParams EncodeResamplerParams(const Configuration& config);

}  // namespace da100
