// The stand-in host's data format. It becomes valid when an edit ends, or when a valid one is copied to it.
#pragma once

#include <da100/data_format.h>

#include "host/attribute_bag.h"
#include "host/host_object.h"

namespace da100 {

class DataFormat final
    : public HostObject<TypedAccessors<DataFormat, IDataFormat>, IEditableDataFormat, IDataFormatCodecInfo>,
      public AttributeBag {
 public:
  explicit DataFormat(HostState& state) : HostObject(state), AttributeBag(state.faults) {}

  IDataFormat* Clone() override;
  // `target` is a DataFormat too.
  MOXResult CopyTo(IDataFormat* target) override;
  _moxBool IsValid() override;

  MOXResult BeginEdit() override;
  // Marks a format that has a compression identifier as compressed, since the codec leaves that to the host.
  MOXResult EndEdit() override;

  MOXResult SetNext(IDataFormatCodecInfo* next) override;
  MOXResult GetNext(IMOXUnknown** out) override;
  MOXResult SetEncoderID(GUID id) override;
  MOXResult GetEncoderID(GUID* out) override;
  MOXResult SetDecoderID(GUID id) override;
  MOXResult GetDecoderID(GUID* out) override;

 private:
  enum class Stage { kNew, kEditing, kValid };

  struct CodecInfo {
    InterfacePtr<IDataFormatCodecInfo> next;
    GUID encoderId{};
    GUID decoderId{};
  };

  Stage stage_ = Stage::kNew;
  CodecInfo codecInfo_;
};

}  // namespace da100
