// A transmogrifier for host buffers whose lines are not the coded ones: the picture starts on another line of
// the signal, or has the canonical extra lines above it. The component does not use it.
#pragma once

#include "codec/dormant/line_layout.h"
#include "codec/transmogrifier.h"
#include "platform/aligned_memory.h"

namespace da100 {

inline constexpr auto CMR_ReverseTransformFailed = CodecResult{41};

// Where the coded lines all lie inside the host's buffer, the engine is pointed at the first of them.
// Otherwise it works in a block of the transmogrifier's own, and the lines that both have are copied. Lines
// that only one side has are black. A host that sets kBDAttr_Flag1 has its canonical lines coded as well.
class CLMTransmogrifier : public CTransmogrifier {
 public:
  // Both answer CMR_InvalidParameter for a host buffer that cannot hold its format.
  CodecResult Transform(IBufferDescriptor& source, IBufferDescriptor& destination) override;
  CodecResult ReverseTransform(IBufferDescriptor& source, IBufferDescriptor& destination) override;
  CodecResult SetDataFormats(IDataFormat& codecFormat, IDataFormat& uncompressedFormat,
                             CodecOperation_t operation) override;

 private:
  class Region;

  CodecResult PrepareLayout();
  bool PassesThrough() const { return layout_.Regions() == 0; }
  bool UsesBlock() const;

  size_t RegionBytes(int32_t rows, size_t rowBytes) const;
  bool HoldsFormat(const BufferAttributes& host) const;
  uint32_t BlockRowBytes(const BufferAttributes& host) const;
  size_t BlockBytes(const BufferAttributes& host) const;
  Region HostRegion(size_t region, const BufferAttributes& host) const;
  Region BlockRegion(size_t region, const BufferAttributes& host) const;

  BufferAttributes PointIntoHost(const BufferAttributes& host) const;
  void GatherBlock(const BufferAttributes& host) const;
  void FinishHostBuffer(const BufferAttributes& host) const;

  LineLayout layout_;
  AlignedBuffer buffer_;  // the block
};

}  // namespace da100
