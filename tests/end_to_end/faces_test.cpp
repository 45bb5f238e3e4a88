/*
 * Exercises the codec as a host meets it at the binary level: calls by slot number, the identity
 * and reference count that its interfaces share, creation through the class factory, and the debug
 * interface. Slot calls the fixture's codec by position alone, while Create asks the plug-in for a
 * class factory each time and makes a further codec. A host fault has to be injected before the
 * creation it should disturb and cleared afterwards, or it would reach into the next case. What
 * the debug interface answers depends on the negotiations that came before.
 */
#include "end_to_end/plugin_test.h"
#include "support/raw_slot.h"

namespace da100 {
namespace {

class Faces : public PluginTest {
 protected:
  template <class... Arguments>
  CodecResult Slot(size_t slot, Arguments... arguments) {
    return CallSlot<CodecResult>(codec_.Get(), slot, arguments...);
  }

  // A null outer makes a codec that stands alone. The factory is released on return, so the object
  // in out has to live without it.
  MOXResult Create(IMOXUnknown* outer, const GUID& iid, InterfacePtr<IMOXUnknown>& out) {
    InterfacePtr<IMOXClassFactory> factory;
    plugin_->Exports().getClassFactory(&host_, CLSID_DA100CodecImpl, IID_IMOXClassFactory, factory.VoidOut());
    return factory->CreateInstance(&host_, outer, iid, out.VoidOut());
  }
};

TEST_F(Faces, AHostThatKnowsOnlySlotNumbersEncodesAFrame) {
  IDataFormat* entry = nullptr;
  // A null entry asks for the first format of the list.
  ASSERT_EQ(Slot(87, &entry), CMR_Success);
  // The call handed out a reference with the entry. Adopt takes it over, so entry stays usable as
  // a raw pointer for as long as compressed lives.
  const auto compressed = InterfacePtr<IDataFormat>::Adopt(entry);
  // Uncompressed first and compressed second is what makes this an encode.
  ASSERT_EQ(Slot(84, host_.MakeUncompressedFormat(SS_1080i).Get(), entry), CMR_Success);

  uint32_t threads = 0;
  uint16_t shortValue = 0;
  // Slot deduces its argument types and has no prototype to convert them, so the width of each
  // value must be spelled out: 32 bits here, 16 bits for the short value below.
  EXPECT_EQ(Slot(38, &kCodecProp_ThreadCount.id, uint32_t{3}), CMR_Success);
  EXPECT_EQ(Slot(79, &kCodecProp_ThreadCount.id, &threads), CMR_Success);
  EXPECT_EQ(Slot(40, &kCodecProp_ShortValueA.id, uint16_t{77}), CMR_Success);
  EXPECT_EQ(Slot(81, &kCodecProp_ShortValueA.id, &shortValue), CMR_Success);
  EXPECT_EQ(threads, 3u);
  EXPECT_EQ(shortValue, 77);

  // Two bytes for each of 1920 by 1080 pixels, 4,147,200 in all.
  Bytes pixels(1920 * 1080 * 2, 128);
  Bytes frame(k1080i50.frameBytes);
  EXPECT_EQ(Slot(86, Describe(pixels).Get(), Describe(frame).Get()), CMR_Success);
  EXPECT_EQ(frame[451], 0xF4);  // the source byte of 1080 lines at 50 Hz

  // Starts at 1 so that the zero expected below must have been written by the call.
  uint32_t lastError = 1;
  char text[100];
  EXPECT_EQ(CallSlot<CodecResult>(Debug().Get(), 3, &lastError), CMR_Success);
  EXPECT_EQ(CallSlot<CodecResult>(Debug().Get(), 4, int32_t{-7}, &text[0], uint32_t{100}), CMR_Success);
  EXPECT_EQ(lastError, 0u);
  EXPECT_STREQ(text, "DV Error: Invalid Set Row Bytes");
}

TEST_F(Faces, TheOtherSlotsRefuse) {
  void* const none = nullptr;
  for (const size_t slot : {85, 88, 89, 90, 91, 92, 96, 98}) {
    EXPECT_EQ(Told(Slot(slot)), Answer(CMR_NotSupported, "")) << slot;
  }
  EXPECT_EQ(Slot(93, &kCodecProp_ThreadCount.id, IDataFormatType_t{}), CMR_PropertyNotFound);
  const Answer withoutIdentity(CMR_NotSupported, "Invalid pointer\n");
  // A null pointer is reported in the log, yet the result stays CMR_NotSupported and does not turn
  // into CMR_InvalidParameter.
  for (const size_t slot : {94, 99}) EXPECT_EQ(Told(Slot(slot, none)), withoutIdentity) << slot;
  for (const size_t slot : {95, 97}) EXPECT_EQ(Told(Slot(slot, none, none, none)), withoutIdentity) << slot;
}

TEST_F(Faces, BothShareOneIdentityAndOneCount) {
  InterfacePtr<IMOXUnknown> viaCodec, viaDebug;
  Query(*codec_, viaCodec);
  Query(*Debug(), viaDebug);
  EXPECT_EQ(viaCodec.Get(), viaDebug.Get());
  // codec_, viaCodec, viaDebug and the temporary from Debug() hold 4 references, and slot 1 adds
  // the fifth. The temporary then goes, leaving 4, and slot 2 on the codec takes back the extra
  // one, leaving 3.
  EXPECT_EQ(CallSlot<uint32_t>(Debug().Get(), 1), 5u);
  EXPECT_EQ(CallSlot<uint32_t>(codec_.Get(), 2), 3u);

  EXPECT_EQ(codec_->QueryInterface(IID_IDataFormat, viaCodec.VoidOut()), MOX_E_NOINTERFACE);
  EXPECT_EQ(codec_->QueryInterface(IID_ICodec, nullptr), MOX_E_INVALIDARG);
  EXPECT_EQ(host_.TakeMessages(), "DA100Codec: Ivalid pointer\n");
}

TEST_F(Faces, AnAggregatedCodecCountsOnItsOuterObject) {
  InterfacePtr<IMOXUnknown> inner;
  ASSERT_EQ(Create(&host_, IID_IMOXUnknown, inner), MOX_S_OK);
  // Taken after the creation, so that references the codec took on the host while being made do
  // not count.
  const int before = host_.References();
  InterfacePtr<ICodec> codec;
  ASSERT_EQ(Query(*inner, codec), MOX_S_OK);
  EXPECT_EQ(host_.References(), before + 1);
}

TEST_F(Faces, CreationFollowsTheHostsAnswers) {
  const struct {
    Fault fault;
    MOXResult result;
  } cases[] = {
      {{HostCall::kQuery, IID_IComponentFactory}, MOX_E_FAIL},
      {{HostCall::kQuery, IID_IComponentFactory, MOX_S_OK}, MOX_E_POINTER},
      {{HostCall::kQuery, IID_IHostDebugSink, MOX_E_NOINTERFACE}, MOX_E_NOINTERFACE},
      {{HostCall::kCreate, CLSID_BufferDescriptor}, MOX_E_FAIL},
      {{HostCall::kCreate, CLSID_BufferDescriptor, MOX_S_OK}, MOX_E_POINTER},
      {{HostCall::kCreate, CLSID_BufferDescriptor, MOX_S_OK, FaultEffect::kThrowBadAlloc}, MOX_E_OUTOFMEMORY},
      {{HostCall::kCreate, CLSID_BufferDescriptor, MOX_S_FALSE, FaultEffect::kServe}, MOX_S_OK},
      {{HostCall::kCreate, CLSID_Logger}, MOX_S_OK},
  };
  // A fault that names no result fails with MOX_E_FAIL, and creation passes that on. MOX_S_OK
  // without an object becomes MOX_E_POINTER, while MOX_S_FALSE with an object is good enough. A
  // missing logger does not stop the creation.
  for (const auto& [fault, result] : cases) {
    InterfacePtr<IMOXUnknown> codec;
    host_.Inject(fault);
    EXPECT_EQ(Create(nullptr, IID_ICodec, codec), result);
    EXPECT_EQ(static_cast<bool>(codec), result == MOX_S_OK);
    host_.ClearFaults();
  }
}

TEST_F(Faces, DebugAnswersOnceTheCodecIsConfigured) {
  uint32_t code;
  char text[100];
  EXPECT_EQ(Negotiate(CO_Encode, k720p50, {.resolution = RES_Half}), CMR_SetDataTypesFailed);
  EXPECT_EQ(Debug()->GetLastError(&code), CMR_NotInitialized);
  EXPECT_EQ(Debug()->GetErrorString(0, text, sizeof text), CMR_NotInitialized);

  ASSERT_EQ(Negotiate(CO_Encode, k720p50), CMR_Success);
  EXPECT_EQ(Debug()->GetLastError(nullptr), CMR_InvalidParameter);
  EXPECT_EQ(Debug()->GetErrorString(0, nullptr, sizeof text), CMR_InvalidParameter);

  // Unlike the refusal at the top, this one follows a success, so the debug interface keeps
  // answering and can tell the engine's error.
  EXPECT_EQ(Negotiate(CO_Encode, k720p50, {.resolution = RES_Half}), CMR_SetDataTypesFailed);
  EXPECT_EQ(Debug()->GetLastError(&code), CMR_Success);
  EXPECT_EQ(static_cast<int32_t>(code), -19);
}

}  // namespace
}  // namespace da100
