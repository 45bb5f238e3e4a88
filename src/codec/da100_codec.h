// The library's one component: the DA100 engine behind ICodec and ICMDebug.
#pragma once

#include <da100/codec.h>

#include <memory>

#include "codec/codec_base.h"
#include "da100/codec_interface.h"

namespace da100 {

// Host formats pass through one of the Translate methods, which fill mode_, formatDesc_ and
// selectedCompression_. ConfigureCodec hands these to engine_, and the frame and property methods
// then work from the same members. A new translation therefore changes how later property calls
// behave, even before the engine is configured again.
class CCMVelmorDA100Codec final : public ComponentFace<CCMVelmorDA100Codec, IExtendedCodec>,
                                  public Delegating<CCMVelmorDA100Codec, ICMDebug>,
                                  public CCMCodec {
 public:
  // The class factory's creation callback.
  static MOXResult CreateInstance(IMOXUnknown* host, IMOXUnknown* outer, const GUID& iid, void** out);

  using CCMCodec::CCMCodec;

  MOXResult Initialize(IMOXUnknown* host) override;
  MOXResult NondelegatingQueryInterface(const GUID& iid, void** out) override;

  // ICodec
  CodecResult SetInputOutputDataFormats(IDataFormat* input, IDataFormat* output) override {
    // The qualified name is needed: an unqualified call would find this override again and recurse
    // without end. The same holds for the other forwarders to CCMCodec below.
    return CCMCodec::SetInputOutputDataFormats(input, output);
  }
  CodecResult ProcessFrame(IBufferDescriptor* input, IBufferDescriptor* output) override {
    return CCMCodec::ProcessFrame(input, output);
  }
  CodecResult GetCDFList(IDataFormat** list) override { return CCMCodec::GetCDFList(list); }

  // IExtendedCodec
  CodecResult SetDataFormatType(const GUID& key, IDataFormatType_t value) override {
    return WriteValue(key, value);
  }
  CodecResult VerifyDataFormat(IDataFormat* format) override { return CCMCodec::VerifyDataFormat(format); }
  CodecResult SetInputOutputDataFormatsWithMetaData(IDataFormat* input, IDataFormat* output,
                                                    IDataFormat* metadata) override {
    return CCMCodec::SetInputOutputDataFormatsWithMetaData(input, output, metadata);
  }
  CodecResult ProcessFrameWithMetaData(IBufferDescriptor* input, IBufferDescriptor* output,
                                       IBufferDescriptor* metadata) override {
    return CCMCodec::ProcessFrameWithMetaData(input, output, metadata);
  }
  CodecResult EncodeBufferList(IMOXUnknown* list) override { return CCMCodec::EncodeBufferList(list); }

  // ICMDebug
  CodecResult GetLastError(uint32_t* out) override;
  CodecResult GetErrorString(int32_t code, char* buffer, uint32_t length) override;

  // The kCodecProp_* keys (da100_codec_properties.cpp). Every other type goes to the property store.
  using CCMUnknown::ReadValue;
  using CCMUnknown::WriteValue;
  // Overloads declared here would hide those of the base class, hence the using-declarations. The
  // type of the value then picks the target, so a key must be used with its own width: the thread
  // count with uint32_t, the short values with uint16_t.
  CodecResult ReadValue(const GUID& key, uint32_t* out);
  CodecResult WriteValue(const GUID& key, uint32_t value);
  CodecResult ReadValue(const GUID& key, uint16_t* out);
  CodecResult WriteValue(const GUID& key, uint16_t value);

 private:
  // da100_codec_configuration.cpp
  CodecResult TranslateEncodeParameters(IDataFormat* uncompressed, IDataFormat* compressed) override;
  CodecResult TranslateDecodeParameters(IDataFormat* compressed, IDataFormat* uncompressed) override;
  CodecResult TranslateParameters(IDataFormat& uncompressed, IDataFormat& compressed);
  // Dereferences selectedCompression_, so a translation must have succeeded first.
  CodecResult ConfigureCodec() override;
  CodecCapabilities GetCapabilities() const override;

  // da100_codec_frames.cpp
  CodecResult EncodeFrame(IBufferDescriptor& pixels, IBufferDescriptor& compressed) override;
  CodecResult DecodeFrame(IBufferDescriptor& compressed, IBufferDescriptor& pixels) override;

  // da100_codec_properties.cpp
  CodecResult CheckEngineProperty(const GUID& key) const;

  // Null until ConfigureCodec has created it, then reused by later configurations; a failed
  // DVCodecStartup drops it.
  std::unique_ptr<IVelmorCodecInterface> engine_;
  bool ready_ = false;  // the engine exists and has been configured once

  // What was translated last.
  CodecOperation_t mode_ = CO_None;
  UncompressedFormatDesc formatDesc_;
  // Points into kCompressionDescriptors and is not owned. A lookup that finds nothing leaves the
  // earlier record here.
  const CompInfo_t* selectedCompression_ = nullptr;

  // Kept for the host; they mean nothing to the codec.
  uint16_t shortValueA_ = 0x7FFF;
  // Constant, which is why WriteValue accepts just kCodecProp_ShortValueA of the two.
  const uint16_t shortValueB_ = 0xFFFF;
};

}  // namespace da100
