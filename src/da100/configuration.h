// What an engine is set up for, and whether that can work.
#pragma once

#include <da100/value_types.h>

#include "da100/bitstream/video_standard.h"
#include "da100/uncompressed_format_desc.h"
#include "pipeline/field_layout.h"
#include "platform/factory_context.h"

namespace da100 {

struct Configuration {
  const VideoStandard* standard = FindVideoStandard(kStandard1080i50);
  UncompressedFormatDesc format;
  bool nativeFlag = false;  // the host has the coded raster, so nothing is resampled
  FactoryContext factoryContext;

  FieldLayout Fields() const { return FieldLayoutOf(format.bufferFieldOrder); }
  int ResolutionShift() const {
    return format.resolution == RES_Half ? 1 : format.resolution == RES_Quarter ? 2 : 0;
  }
  // At the host's resolution.
  int HostWidth() const {
    return (nativeFlag ? standard->codedWidth : standard->fullWidth) >> ResolutionShift();
  }
  int CodedWidth() const { return standard->codedWidth >> ResolutionShift(); }
  int Lines() const { return standard->lines >> ResolutionShift(); }

  // False for a format with which `operation` would overrun the buffer or succeed without a picture.
  bool Supports(CodecOperation_t operation) const;

  // Whether the resolution and the field order describe a picture at all. The component checks the raster
  // after it has configured the engine, and has a result of its own for it, so only frames are refused here.
  bool HasRaster() const;
};

}  // namespace da100
