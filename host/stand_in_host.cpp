/*
 * Plays the host for the plug-in: builds the data formats and buffer descriptors that drive a
 * codec, and answers queries for the factory and the debug sink. The objects it makes are all
 * given the one state_, which also holds the messages, the faults and the reference count.
 * Attributes of a format are set between BeginEdit and EndEdit. FindCompressedFormat works from
 * the other side, walking the list that a codec offers.
 */
#include "host/stand_in_host.h"

#include "host/component_factory.h"

namespace da100 {
namespace {

// What every format that the codec supports has in these attributes.
constexpr DF_ComponentRangeType_t kUsualRange{1};
constexpr DF_BufferLineOrientation_t kUsualOrientation{1};
constexpr uint32_t kUsualU32A = 16;

// Standards other than 720p and 1080p count as two-field here. SS_1080i gives BFO_Interleaved at
// RES_Full and BFO_Field1Only at RES_Half, while SS_720p at RES_Quarter gives BFO_EvenLinesOnly.
DF_BufferFieldOrder_t UsualFieldOrder(DF_SignalStandard_t standard, DF_Resolution_t resolution) {
  const bool progressive = standard == SS_720p || standard == SS_1080p;
  if (resolution == RES_Full) return progressive ? BFO_Progressive : BFO_Interleaved;
  return progressive ? BFO_EvenLinesOnly : BFO_Field1Only;
}

}  // namespace

// state_ is declared first because both objects are built on it, and ownReferences_ last, so that
// it records the count with both in place and References() starts from 0.
StandInHost::StandInHost()
    : factory_(MakeHostObject<ComponentFactory>(state_)), debugSink_(MakeHostObject<DebugSink>(state_)) {}

InterfacePtr<IDataFormat> StandInHost::MakeUncompressedFormat(DF_SignalStandard_t standard,
                                                              const PixelFormat& pixels) {
  const bool rgb = pixels.colorSpace == CS_RGB;
  auto format = MakeHostObject<DataFormat>(state_);
  format->BeginEdit();
  format->SetValue(kDFAttr_SignalStandard, standard);
  format->SetValue(kDFAttr_ComponentType, pixels.componentType);
  format->SetValue(kDFAttr_ColorSpace, pixels.colorSpace);
  format->SetValue(kDFAttr_ColorComponentOrder, pixels.componentOrder);
  format->SetValue(kDFAttr_RasterGeometryType, pixels.raster);
  format->SetValue(kDFAttr_Resolution, pixels.resolution);
  format->SetValue(kDFAttr_BufferFieldOrder,
                   pixels.fieldOrder.value_or(UsualFieldOrder(standard, pixels.resolution)));
  // RGB has no subsampled chroma, so it is described as 4:4:4, and every other colour space as
  // 4:2:2.
  format->SetValue(kDFAttr_ChromaSubSampling, rgb ? CSS_444 : CSS_422);
  format->SetValue(kDFAttr_BoolA, rgb ? kMoxTrue : kMoxFalse);
  format->SetValue(kDFAttr_BoolB, rgb ? kMoxTrue : kMoxFalse);
  format->SetValue(kDFAttr_ComponentRangeType, kUsualRange);
  format->SetValue(kDFAttr_BufferLineOrientation, kUsualOrientation);
  format->SetValue(kDFAttr_U32A, kUsualU32A);
  format->EndEdit();
  return format;
}

InterfacePtr<IDataFormat> StandInHost::MakeCompressedFormat(uint32_t compressionId,
                                                            DF_SignalStandard_t standard) {
  auto format = MakeHostObject<DataFormat>(state_);
  format->BeginEdit();
  format->SetValue(kDFAttr_CompressionID, compressionId);
  format->SetValue(kDFAttr_SignalStandard, standard);
  format->EndEdit();
  return format;
}

InterfacePtr<IBufferDescriptor> StandInHost::Describe(void* data, size_t size, uint32_t rowBytes,
                                                      uint32_t fieldGap) {
  auto descriptor = MakeEmptyDescriptor();
  descriptor->SetValue(kBDAttr_Data, data);
  descriptor->SetValue(kBDAttr_DataSize, static_cast<uint32_t>(size));
  descriptor->SetValue(kBDAttr_RowBytes, rowBytes);
  descriptor->SetValue(kBDAttr_FieldGap, fieldGap);
  return descriptor;
}

InterfacePtr<IDataFormat> StandInHost::MakeEmptyFormat() { return MakeHostObject<DataFormat>(state_); }

InterfacePtr<IBufferDescriptor> StandInHost::MakeEmptyDescriptor() {
  return MakeHostObject<BufferDescriptor>(state_);
}

MOXResult StandInHost::QueryInterface(const GUID& iid, void** out) {
  if (iid == IID_IComponentFactory) return factory_->QueryInterface(iid, out);
  if (iid == IID_IHostDebugSink) return debugSink_->QueryInterface(iid, out);
  *out = iid == IID_IMOXUnknown ? InterfacePtr<IMOXUnknown>::Share(this).Detach() : nullptr;
  // Share added the reference and Detach left it to the caller; an unknown identifier leaves *out
  // null.
  return *out ? MOX_S_OK : MOX_E_NOINTERFACE;
}

InterfacePtr<IDataFormat> FindCompressedFormat(ICodec& codec, uint32_t compressionId) {
  // The first call hands out a format, and each later one moves that same format on.
  IDataFormat* entry = nullptr;
  // Adopt takes over the new copy's one reference. entry stays a plain pointer to the same object,
  // so after each call format shows the entry reached.
  CodecResult result = codec.GetCDFList(&entry);
  auto format = InterfacePtr<IDataFormat>::Adopt(entry);
  for (; result == CMR_Success; result = codec.GetCDFList(&entry)) {
    if (format->GetValueOr(kDFAttr_CompressionID) == compressionId) return format;
  }
  // Any result but success leads here, the end of the list and a failure alike.
  return {};
}

}  // namespace da100
