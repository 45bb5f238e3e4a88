// A transmogrifier for host buffers whose lines are not the coded ones: the picture starts on another line of
// the signal, or has the canonical extra lines above it. The component does not use it.
#pragma once

#include <vector>

#include "codec/transmogrifier/transmogrifier.h"
#include "platform/aligned_memory.h"

namespace da100 {

inline constexpr auto CMR_ReverseTransformFailed = CodecResult{41};

// Where the coded lines all lie inside the host's buffer, the engine is pointed at the first of them.
// Otherwise it works in a block of the transmogrifier's own, and the lines that both have are copied. Lines
// that only one side has are black.
class CLMTransmogrifier : public CTransmogrifier {
 public:
  // Both answer CMR_InvalidParameter for a host buffer that cannot hold its format.
  CodecResult Transform(IBufferDescriptor& source, IBufferDescriptor& destination) override;
  CodecResult ReverseTransform(IBufferDescriptor& source, IBufferDescriptor& destination) override;
  CodecResult SetDataFormats(IDataFormat& codecFormat, IDataFormat& uncompressedFormat,
                             CodecOperation_t operation) override;

 private:
  // A buffer is one or two regions of the same shape: the frame, one field, or each field.
  struct Layout {
    int32_t canonicalLines = 0;  // a host region: these, then the picture lines
    int32_t pictureLines = 0;
    int32_t codedLines = 0;        // a region of the block
    std::vector<int32_t> offsets;  // for each region, the picture line of coded line 0; negative above it
  };

  // The rows of a host region that have a coded line.
  struct Overlap {
    int32_t hostRow;
    int32_t codedLine;
    int32_t count;
  };

  class Region;

  CodecResult ChooseLayout(int32_t canonicalLines);
  Overlap OverlapOf(size_t region, const BufferAttributes& host) const;
  int32_t HostRows() const { return layout_.canonicalLines + layout_.pictureLines; }
  size_t RegionBytes(int32_t rows, size_t rowBytes) const;
  bool HoldsFormat(const BufferAttributes& host) const;
  uint32_t BlockRowBytes(const BufferAttributes& host) const;
  size_t BlockBytes(const BufferAttributes& host) const;
  Region HostRegion(size_t region, const BufferAttributes& host) const;
  Region BlockRegion(size_t region, const BufferAttributes& host) const;

  BufferAttributes PointIntoHost(const BufferAttributes& host) const;
  void GatherBlock(const BufferAttributes& host) const;
  void FinishHostBuffer(const BufferAttributes& host) const;

  Layout layout_;  // no regions while the buffer is only passed through
  bool usesBlock_ = false;
  AlignedBuffer buffer_;
};

}  // namespace da100
