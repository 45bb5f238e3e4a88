/*
 * Keeps cloned formats in one linked chain, in order of arrival, and two maps that find an entry
 * by key or, for SS_Custom, by coded size. Add picks the slot, and Enter either fills it and
 * extends the chain or merges codec ids into the entry already there. Next walks the chain from
 * the format that the caller passes in, so the index itself holds no position.
 */
#include "codec/format_list/data_format_index.h"

#include <da100/keys.h>

namespace da100 {
namespace {

// Asks for another interface of `object`, as a step of the walk.
template <class Interface>
DataFormatIndex::Step Ask(IMOXUnknown& object, InterfacePtr<Interface>& out) {
  const MOXResult result = object.QueryInterface(Interface::kIID, out.VoidOut());
  // Success without an object is noted apart from the host's result, so that a caller can tell it
  // from a refusal.
  return {result, result == MOX_S_OK && !out};
}

bool Ends(const DataFormatIndex::Step& step) { return step.hostResult != MOX_S_OK || step.missingObject; }

MOXResult MergeCodecIDs(IDataFormat& format, IDataFormatCodecInfo& entry) {
  InterfacePtr<IDataFormatCodecInfo> offered;
  if (const MOXResult result = Query(format, offered); result != MOX_S_OK) return result;

  GUID decoder = GUID_NULL;
  GUID encoder = GUID_NULL;
  entry.GetDecoderID(&decoder);
  entry.GetEncoderID(&encoder);
  // An id that is already set wins: an entry with only a decoder gains the encoder of a later
  // format but keeps its own decoder.
  if (decoder == GUID_NULL) {
    offered->GetDecoderID(&decoder);
    entry.SetDecoderID(decoder);
  }
  if (encoder == GUID_NULL) {
    offered->GetEncoderID(&encoder);
    entry.SetEncoderID(encoder);
  }
  return MOX_S_OK;
}

}  // namespace

std::optional<CodedSize> ReadCodedSize(IDataFormat& format) {
  CodedSize size{};
  if (format.GetValue(kDFAttr_CodedWidth, &size.width) != CMR_Success) return std::nullopt;
  if (format.GetValue(kDFAttr_CodedHeight, &size.height) != CMR_Success) return std::nullopt;
  return size;
}

MOXResult DataFormatIndex::Add(IDataFormat* format) {
  if (!format) return MOX_E_POINTER;
  if (format->IsValid() != kMoxTrue) return MOX_E_INVALIDARG;

  const uint32_t compressionId = format->GetValueOr(kDFAttr_CompressionID);
  const DF_SignalStandard_t signalStandard = format->GetValueOr(kDFAttr_SignalStandard);
  if (signalStandard != SS_Custom) return Insert(*format, MakeFormatKey(compressionId, signalStandard));
  const std::optional<CodedSize> size = ReadCodedSize(*format);
  return size ? InsertCustom(*format, compressionId, size->width, size->height) : MOX_E_FAIL;
}

MOXResult DataFormatIndex::Insert(IDataFormat& format, uint32_t key) {
  // operator[] makes an empty slot for a new key. If Enter cannot fill it, the slot stays empty
  // and a later Add tries again.
  return Enter(format, entriesByKey_[key]);
}

MOXResult DataFormatIndex::InsertCustom(IDataFormat& format, uint32_t compressionId, uint32_t codedWidth,
                                        uint32_t codedHeight) {
  return Enter(format, entriesBySize_[MakeSizeKey(compressionId, codedWidth, codedHeight)]);
}

MOXResult DataFormatIndex::Enter(IDataFormat& format, Entry& slot) {
  if (slot) return MergeCodecIDs(format, *slot);

  const auto clone = InterfacePtr<IDataFormat>::Adopt(format.Clone());
  if (!clone) return MOX_E_POINTER;
  if (const MOXResult result = Query(*clone, slot); Failed(result)) return result;

  // Linking starts only once the slot is filled, so a failure above leaves the chain as it was.
  if (tail_) {
    tail_->SetNext(slot.Get());
  } else {
    head_ = slot;
  }
  tail_ = slot;
  // Ends the chain here, whatever link the clone may have brought along.
  tail_->SetNext(nullptr);
  ++entryCount_;
  return MOX_S_OK;
}

DataFormatIndex::Step DataFormatIndex::Next(IDataFormat** list) const {
  if (!list) return {MOX_S_OK};
  if (!head_) return {MOX_S_FALSE};
  // A null or invalid format means the start of a walk, so it receives the first entry.
  if (!*list || (*list)->IsValid() != kMoxTrue) return HandOut(*head_, list);

  Entry current;
  // The link is read from the caller's own object, so the walk depends on Clone and CopyTo in
  // HandOut carrying it over.
  if (const Step step = Ask(**list, current); Ends(step)) return step;
  InterfacePtr<IMOXUnknown> next;
  const MOXResult result = current->GetNext(next.Out());
  if (result != MOX_S_OK || !next) return {result, result == MOX_S_OK};
  return HandOut(*next, list);
}

DataFormatIndex::Step DataFormatIndex::HandOut(IMOXUnknown& entry, IDataFormat** out) {
  InterfacePtr<IDataFormat> format;
  if (const Step step = Ask(entry, format); Ends(step)) return step;
  // The caller gets a copy, not the entry: a format that it already holds is overwritten in place,
  // otherwise it receives a new clone.
  if (*out) {
    format->CopyTo(*out);
    return {MOX_S_OK};
  }
  *out = format->Clone();
  return {MOX_S_OK, !*out};
}

}  // namespace da100
