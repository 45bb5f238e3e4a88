// The entries of the compressed data-format list: found by key, and chained for the host to walk in the order
// in which they were made.
#pragma once

#include <da100/data_format.h>
#include <da100/interface_ptr.h>

#include <map>
#include <optional>
#include <utility>

namespace da100 {

// A signal standard takes the low 11 bits.
constexpr uint32_t MakeFormatKey(uint32_t compressionId, DF_SignalStandard_t signalStandard) {
  return compressionId << 11 | signalStandard;
}

class DataFormatIndex {
 public:
  // Enters a copy of a valid format under the key that its attributes give. Where that key has an entry
  // already, the format only supplies the codec identifiers that the entry lacks.
  MOXResult Add(IDataFormat* format);
  MOXResult Insert(IDataFormat& format, uint32_t key);
  // Formats of SS_Custom are told apart by their size.
  MOXResult InsertCustom(IDataFormat& format, uint32_t compressionId, uint32_t codedWidth,
                         uint32_t codedHeight);

  // One step of ICodec::GetCDFList's walk.
  struct Step {
    MOXResult hostResult = MOX_S_OK;  // MOX_S_FALSE at the end
    bool missingObject = false;       // a host call answered MOX_S_OK and gave no object
  };
  Step Next(IDataFormat** list) const;

  // The component does not use these lookups (dormant/format_lookups.cpp). A null *out receives a new copy of
  // the entry and any other is filled with it; MOX_S_FALSE and GUID_NULL mean that there is none.
  MOXResult Find(uint32_t compressionId, DF_SignalStandard_t signalStandard, IDataFormat** out) const;
  MOXResult FindCustom(uint32_t compressionId, uint32_t codedWidth, uint32_t codedHeight,
                       IDataFormat** out) const;
  GUID GetCodecID(uint32_t compressionId, DF_SignalStandard_t signalStandard,
                  CodecOperation_t operation) const;
  GUID GetCustomCodecID(uint32_t compressionId, uint32_t codedWidth, uint32_t codedHeight,
                        CodecOperation_t operation) const;
  GUID GetCodecIDForFormat(IDataFormat& format, CodecOperation_t operation) const;
  uint32_t GetEntryCount() const { return entryCount_; }

 private:
  using Entry = InterfacePtr<IDataFormatCodecInfo>;
  using SizeKey = std::pair<uint32_t, uint32_t>;

  static constexpr SizeKey MakeSizeKey(uint32_t compressionId, uint32_t width, uint32_t height) {
    return {compressionId, width << 16 | (height & 0xFFFF)};
  }
  static Step HandOut(IMOXUnknown& entry, IDataFormat** out);
  MOXResult Enter(IDataFormat& format, Entry& slot);

  std::map<uint32_t, Entry> entriesByKey_;
  std::map<SizeKey, Entry> entriesBySize_;
  uint32_t entryCount_ = 0;
  Entry head_;
  Entry tail_;
};

struct CodedSize {
  uint32_t width;
  uint32_t height;
};

// None unless the format has both attributes.
std::optional<CodedSize> ReadCodedSize(IDataFormat& format);

}  // namespace da100
