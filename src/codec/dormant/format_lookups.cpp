// Finding a record or a list entry from a format's identity. The component does not use these.
#include <da100/keys.h>

#include "codec/format_list/compression_capabilities.h"
#include "codec/format_list/data_format_index.h"

namespace da100 {
namespace {

template <class Map>
IDataFormatCodecInfo* FindEntry(const Map& entries, const typename Map::key_type& key) {
  // One template serves both maps. The pointer is borrowed: the object stays held by the map's
  // entry.
  const auto found = entries.find(key);
  return found == entries.end() ? nullptr : found->second.Get();
}

GUID CodecIDOf(IDataFormatCodecInfo* entry, CodecOperation_t operation) {
  GUID id = GUID_NULL;
  // Metadata insertion counts as encoding and extraction as decoding. A null entry or any other
  // operation leaves GUID_NULL.
  if (entry && (operation == CO_Encode || operation == CO_InsertMetaData)) entry->GetEncoderID(&id);
  if (entry && (operation == CO_Decode || operation == CO_ExtractMetaData)) entry->GetDecoderID(&id);
  return id;
}

// The host's own result, unless it gave no object with success.
MOXResult ResultOf(const DataFormatIndex::Step& step) {
  return step.missingObject ? MOX_E_POINTER : step.hostResult;
}

}  // namespace

MOXResult DataFormatIndex::Find(uint32_t compressionId, DF_SignalStandard_t signalStandard,
                                IDataFormat** out) const {
  if (!out) return MOX_E_POINTER;
  // SS_Custom is refused because it does not identify one size; such formats go through
  // FindCustom.
  if (compressionId == 0 || signalStandard == 0 || signalStandard == SS_Custom) return MOX_E_INVALIDARG;
  IDataFormatCodecInfo* entry = FindEntry(entriesByKey_, MakeFormatKey(compressionId, signalStandard));
  // MOX_S_FALSE means that no entry has this key. *out is then not written, so a caller checks for
  // it before using the object.
  return entry ? ResultOf(HandOut(*entry, out)) : MOX_S_FALSE;
}

MOXResult DataFormatIndex::FindCustom(uint32_t compressionId, uint32_t codedWidth, uint32_t codedHeight,
                                      IDataFormat** out) const {
  if (!out) return MOX_E_POINTER;
  if (compressionId == 0) return MOX_E_INVALIDARG;
  // The key is made of id, width and height, since the signal standard alone cannot tell one
  // custom format from another.
  IDataFormatCodecInfo* entry =
      FindEntry(entriesBySize_, MakeSizeKey(compressionId, codedWidth, codedHeight));
  return entry ? ResultOf(HandOut(*entry, out)) : MOX_S_FALSE;
}

GUID DataFormatIndex::GetCodecID(uint32_t compressionId, DF_SignalStandard_t signalStandard,
                                 CodecOperation_t operation) const {
  return CodecIDOf(FindEntry(entriesByKey_, MakeFormatKey(compressionId, signalStandard)), operation);
}

GUID DataFormatIndex::GetCustomCodecID(uint32_t compressionId, uint32_t codedWidth, uint32_t codedHeight,
                                       CodecOperation_t operation) const {
  return CodecIDOf(FindEntry(entriesBySize_, MakeSizeKey(compressionId, codedWidth, codedHeight)), operation);
}

GUID DataFormatIndex::GetCodecIDForFormat(IDataFormat& format, CodecOperation_t operation) const {
  const uint32_t compressionId = format.GetValueOr(kDFAttr_CompressionID);
  const DF_SignalStandard_t signalStandard = format.GetValueOr(kDFAttr_SignalStandard);
  if (signalStandard == 0) return GUID_NULL;
  // A named standard is enough for the key. A custom one needs the coded size as well, and
  // GUID_NULL is the answer when that cannot be read.
  if (signalStandard != SS_Custom) return GetCodecID(compressionId, signalStandard, operation);
  const std::optional<CodedSize> size = ReadCodedSize(format);
  return size ? GetCustomCodecID(compressionId, size->width, size->height, operation) : GUID_NULL;
}

compression_capabilities::SharedCompInfo compression_capabilities::FindCompInfo(IDataFormat& format) const {
  uint32_t compressionId = 0;
  const DF_SignalStandard_t signalStandard = format.GetValueOr(kDFAttr_SignalStandard);
  // The id is fetched with GetValue because its result shows whether the attribute could be read,
  // which GetValueOr does not.
  if (format.GetValue(kDFAttr_CompressionID, &compressionId) != CMR_Success || signalStandard == 0) {
    return nullptr;
  }
  const auto found = recordsByKey_.find(MakeFormatKey(compressionId, signalStandard));
  if (found == recordsByKey_.end()) return nullptr;

  const CompInfo_t* record = found->second;
  // For a standard format the result points straight at the record that the map refers to and does
  // not keep it alive, so the record must outlive it.
  if (signalStandard != SS_Custom) return SharedCompInfo(SharedCompInfo(), record);  // owns nothing
  const std::optional<CodedSize> size = ReadCodedSize(format);
  // The custom record serves as a pattern: the result is built from it with the coded size of this
  // format, and is null if that size cannot be read.
  return size ? CloneCompInfo(*record, size->width, size->height) : nullptr;
}

}  // namespace da100
