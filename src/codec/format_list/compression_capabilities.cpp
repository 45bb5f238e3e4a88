/*
 * Builds a chain of host formats from a codec's records and leads a caller through it. The
 * constructor orders the records by key; CreateCDFList gives each to AddToList, which enters it as
 * it is or, for SS_Custom, as several sized copies. AddCompInfo wraps each one in a host format
 * and passes that to index_. GetCDFList builds the list when needed, then takes one step through
 * index_ per call.
 */
#include "codec/format_list/compression_capabilities.h"

#include <algorithm>

#include "codec/formats/format_attributes.h"

namespace da100 {
namespace {

// The low 32 bits of rate * newArea / oldArea. A source without an area has no rate to scale.
uint32_t ScaleRate(uint32_t rate, uint32_t newArea, uint32_t oldArea) {
  if (oldArea == 0) return 0;
  // The product is formed in double and cast by way of uint64_t, since converting a double beyond
  // the range of uint32_t directly is undefined. From 2048x1080 to 4096x2160 the area quadruples,
  // so a rate of 1000000 becomes 4000000.
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<double>(rate) * newArea / oldArea));
}

}  // namespace

compression_capabilities::compression_capabilities(InterfacePtr<IComponentFactory> factory,
                                                   std::span<const CompInfo_t> records, const GUID& classId,
                                                   bool canDecode, bool canEncode)
    : factory_(std::move(factory)), classId_(classId), canDecode_(canDecode), canEncode_(canEncode) {
  for (const CompInfo_t& record : records) {
    // emplace keeps the first record of a key and ignores later ones. The map stores addresses
    // into the caller's span.
    recordsByKey_.emplace(MakeFormatKey(record.compressionId, record.signalStandard), &record);
  }
}

compression_capabilities::SharedCompInfo compression_capabilities::CloneCompInfo(const CompInfo_t& source,
                                                                                 uint32_t width,
                                                                                 uint32_t height) const {
  if (width % 2 != 0) return nullptr;
  auto record = std::make_unique<CompInfo_t>(source);
  record->width = record->storedWidth = record->codedWidth = width;
  record->fieldHeight = record->storedHeight = record->codedHeight = height;
  // Uses the source's coded size, because the copy's has just been overwritten.
  record->param45 = ScaleRate(source.param45, width * height, source.codedWidth * source.codedHeight);
  return record;
}

std::vector<compression_capabilities::SharedCompInfo> compression_capabilities::ExpandCompInfo(
    const CompInfo_t& source) const {
  return {CloneCompInfo(source, 2048, 1080), CloneCompInfo(source, 3840, 2160),
          CloneCompInfo(source, 4096, 2160)};
}

InterfacePtr<IDataFormat> compression_capabilities::CreateDataFormat(const CompInfo_t& record) const {
  InterfacePtr<IDataFormat> format;
  InterfacePtr<IEditableDataFormat> editable;
  if (Create(*factory_, format) != MOX_S_OK || Query(*format, editable) != MOX_S_OK) return {};
  editable->BeginEdit();
  WriteCompInfo(record, *format);
  editable->EndEdit();
  return format;
}

bool compression_capabilities::AddCompInfo(const CompInfo_t& record, const GUID& decoderId,
                                           const GUID& encoderId) {
  const InterfacePtr<IDataFormat> format = CreateDataFormat(record);
  InterfacePtr<IDataFormatCodecInfo> codecInfo;
  if (!format || Failed(Query(*format, codecInfo))) return false;
  // The ids have to be set before Add, because the index keeps a clone that later changes to this
  // format would not reach.
  codecInfo->SetDecoderID(decoderId);
  codecInfo->SetEncoderID(encoderId);
  return !Failed(index_.Add(format.Get()));
}

bool compression_capabilities::AddToList(const CompInfo_t& record) {
  const auto add = [this](const CompInfo_t& entry) {
    // GUID_NULL marks a direction that the codec lacks, and the index treats such an id as still
    // open.
    return AddCompInfo(entry, canDecode_ ? classId_ : GUID_NULL, canEncode_ ? classId_ : GUID_NULL);
  };
  if (record.signalStandard != SS_Custom) return add(record);
  // The pointers are dereferenced, so none may be null. CloneCompInfo gives null for an odd width,
  // and the widths in ExpandCompInfo are even.
  return std::ranges::all_of(ExpandCompInfo(record),
                             [&](const SharedCompInfo& sized) { return add(*sized); });
}

bool compression_capabilities::CreateCDFList() {
  if (!canDecode_ && !canEncode_) return false;
  // A repeat after a failure adds no duplicates: formats already entered are found again by key or
  // size and only merged.
  listBuilt_ =
      std::ranges::all_of(recordsByKey_, [this](const auto& keyed) { return AddToList(*keyed.second); });
  return listBuilt_;
}

CodecResult compression_capabilities::GetCDFList(IDataFormat** list) {
  if (!listBuilt_) CreateCDFList();
  const DataFormatIndex::Step step = index_.Next(list);
  // Has to come before the switch, because a missing object can accompany MOX_S_OK.
  if (step.missingObject) return AsCodecResult(MOX_E_POINTER);
  switch (step.hostResult) {
    case MOX_S_OK: return CMR_Success;
    case MOX_S_FALSE: return CMR_NoCodecDataFormats;
    default: return CMR_InvalidParameter;
  }
}

}  // namespace da100
