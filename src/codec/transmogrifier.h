// Stands between the host's pixel buffer and the engine: checks its raster when formats are agreed, and for
// each frame lends the buffer to the component's own descriptor. It copies no pixels.
#pragma once

#include <da100/data_format.h>

#include "codec/formats/raster_geometry.h"
#include "da100/comp_info.h"
#include "da100/uncompressed_format_desc.h"

namespace da100 {

// What a descriptor says of its buffer. An attribute that it lacks is null or 0.
struct BufferAttributes {
  uint32_t rowBytes = 0;
  uint32_t fieldGap = 0;
  uint32_t dataSize = 0;
  void* data = nullptr;
  _moxBool flag1 = kMoxFalse;
};

class CTransmogrifier {
 public:
  virtual ~CTransmogrifier() = default;

  // Before a frame, in either direction: describes the host's pixels in `destination`.
  virtual CodecResult Transform(IBufferDescriptor& source, IBufferDescriptor& destination);
  // After a decode. The pixels are in the host's buffer already, so there is nothing left to do.
  virtual CodecResult ReverseTransform(IBufferDescriptor& source, IBufferDescriptor& destination);
  virtual CodecResult SetDataFormats(IDataFormat& codecFormat, IDataFormat& uncompressedFormat,
                                     CodecOperation_t operation);

  // What SetDataFormats takes for an attribute that the uncompressed format lacks. A refused format never
  // gets that far, so without this the engine would remember values that the transmogrifier does not.
  void PresetHostFormat(const UncompressedFormatDesc& format) { host_ = format; }

 protected:
  // Reads both formats, and gives the host's raster if there is one for them.
  std::optional<RasterInfo_t> ReadFormats(IDataFormat& codecFormat, IDataFormat& uncompressedFormat);

  // Row bytes of 0 are replaced with the format's own.
  BufferAttributes ReadHostBuffer(IBufferDescriptor& descriptor) const;
  static void CopyBufferAttributes(const BufferAttributes& buffer, IBufferDescriptor& descriptor);

  uint32_t RowBytes(uint32_t width) const;
  // At the host's resolution.
  uint32_t CodedWidth() const;

  UncompressedFormatDesc host_;
  CompInfo_t codec_;
  RasterInfo_t raster_{};
  CodecOperation_t operation_ = CO_None;  // none until formats are set: no buffer is lent before
};

}  // namespace da100
