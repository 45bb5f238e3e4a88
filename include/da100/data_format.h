// The host's descriptions of a video format and of a frame buffer. keys.h lists their attributes.
#pragma once

#include <da100/typed_values.h>

namespace da100 {

class IBufferDescriptor : public ICMUnknown {
 public:
  static constexpr const GUID& kIID = IID_IBufferDescriptor;
  static constexpr const GUID& kCLSID = CLSID_BufferDescriptor;
};

class IDataFormat : public ICMUnknown {
 public:
  static constexpr const GUID& kIID = IID_IDataFormat;
  static constexpr const GUID& kCLSID = CLSID_DataFormat;

  // Clone and CopyTo carry the attributes and all that IDataFormatCodecInfo holds. The caller owns the
  // clone's one reference.
  virtual IDataFormat* Clone() = 0;
  virtual void Reserved85() {}
  virtual void Reserved86() {}
  virtual MOXResult CopyTo(IDataFormat* target) = 0;
  // Only kMoxTrue means usable.
  virtual _moxBool IsValid() = 0;
};

// A data format's attributes are set between BeginEdit and EndEdit.
class IEditableDataFormat : public IMOXUnknown {
 public:
  static constexpr const GUID& kIID = IID_IEditableDataFormat;

  virtual MOXResult EndEdit() = 0;
  virtual MOXResult BeginEdit() = 0;
};

// A data format as an entry of a codec's list: the next entry, and the codecs that serve it.
class IDataFormatCodecInfo : public IMOXUnknown {
 public:
  static constexpr const GUID& kIID = IID_IDataFormatCodecInfo;

  // Keeps a reference to `next`, which may be null.
  virtual MOXResult SetNext(IDataFormatCodecInfo* next) = 0;
  // Hands out one reference, or answers MOX_S_FALSE at the end of the list.
  virtual MOXResult GetNext(IMOXUnknown** out) = 0;
  virtual MOXResult SetEncoderID(GUID id) = 0;
  virtual MOXResult GetEncoderID(GUID* out) = 0;
  virtual MOXResult SetDecoderID(GUID id) = 0;
  virtual MOXResult GetDecoderID(GUID* out) = 0;
};

}  // namespace da100
