// A stand-in for the editor: the service object that the plug-in is given, and the formats and buffer
// descriptors that it is driven with. It must outlive everything that it makes and every component.
#pragma once

#include <da100/codec.h>
#include <da100/host_services.h>
#include <da100/keys.h>

#include <optional>
#include <string>

#include "host/host_object.h"

namespace da100 {

// How an uncompressed buffer is laid out. The defaults are 8-bit 4:2:2 Y'CbCr on the full raster.
struct PixelFormat {
  DF_ComponentType_t componentType = CT_UCHAR;
  DF_ColorSpace_t colorSpace = CS_YCbCr709;
  DF_ColorComponentOrder_t componentOrder = CCO_CbYCrY;
  DF_RasterGeometryType_t raster = RGT_SignalStandard;
  DF_Resolution_t resolution = RES_Full;
  // Unless given: the whole frame in display order, or its first field at a reduced resolution.
  std::optional<DF_BufferFieldOrder_t> fieldOrder = std::nullopt;
};

class StandInHost final : public IMOXUnknown {
 public:
  StandInHost();

  InterfacePtr<IDataFormat> MakeUncompressedFormat(DF_SignalStandard_t standard,
                                                   const PixelFormat& pixels = {});

  // Holds only the two attributes that choose a format; FindCompressedFormat gives the codec's full one.
  InterfacePtr<IDataFormat> MakeCompressedFormat(uint32_t compressionId, DF_SignalStandard_t standard);

  // Row bytes of 0 mean packed rows.
  InterfacePtr<IBufferDescriptor> Describe(void* data, size_t size, uint32_t rowBytes = 0,
                                           uint32_t fieldGap = 0);

  // Without attributes; the format is not valid yet.
  InterfacePtr<IDataFormat> MakeEmptyFormat();
  InterfacePtr<IBufferDescriptor> MakeEmptyDescriptor();

  // What the debug sink, and what the logger, was given since the last call.
  std::string TakeMessages() { return state_.debugMessages.Take(); }
  std::string TakeLog() { return state_.loggedMessages.Take(); }

  void Inject(const Fault& fault) { state_.faults.Inject(fault); }
  void ClearFaults() { state_.faults.Clear(); }

  // The references that others hold to the host and its objects; 0 when all have been released.
  int References() const { return state_.references - ownReferences_; }

  // Answers IComponentFactory and IHostDebugSink.
  MOXResult QueryInterface(const GUID& iid, void** out) override;
  uint32_t AddRef() override { return ++state_.references; }
  uint32_t Release() override { return --state_.references; }

 private:
  HostState state_;
  InterfacePtr<IComponentFactory> factory_;
  InterfacePtr<IHostDebugSink> debugSink_;
  const int ownReferences_ = state_.references;
};

// The entry of the codec's list that has this identifier; null if there is none.
InterfacePtr<IDataFormat> FindCompressedFormat(ICodec& codec, uint32_t compressionId);

}  // namespace da100
