/*
 * Walks the codec's list of compressed formats as a host would, and checks its order, its
 * attributes and what becomes of it when the host's own services fail. WalkFrom passes each entry
 * back to GetCDFList to get the next one until a call fails, and keeps the identifiers together
 * with that last result, so a single comparison covers both. The failure test disturbs one host
 * call per case, then clears the fault and walks again with the same codec.
 */
#include <bit>

#include "end_to_end/plugin_test.h"

namespace da100 {
namespace {

class FormatList : public PluginTest {
 protected:
  // The identifiers of the list, and the result that ended the walk.
  using Walk = std::pair<std::vector<uint32_t>, CodecResult>;

  // Detach moves the reference into the raw pointer, because GetCDFList takes over the entry it is
  // given and puts the next in its place. The loop therefore releases nothing itself; whatever the
  // failing call leaves in entry is released after it.
  Walk WalkFrom(InterfacePtr<IDataFormat> format = {}) {
    Walk walk;
    IDataFormat* entry = format.Detach();
    while ((walk.second = codec_->GetCDFList(&entry)) == CMR_Success) {
      walk.first.push_back(entry->GetValueOr(kDFAttr_CompressionID));
    }
    ReleaseInterfacePtr(entry);
    return walk;
  }

  // CMR_NoCodecDataFormats is the normal end of a walk but also the result of several failures, so
  // the failure cases compare the messages as well.
  const Walk whole_{{2400, 2401, 2402, 2403}, CMR_NoCodecDataFormats};
};

TEST_F(FormatList, HoldsTheFourStandardsInOrder) {
  EXPECT_EQ(codec_->GetCDFList(nullptr), CMR_Success);
  EXPECT_EQ(WalkFrom(), whole_);
  // A format that is not from the list starts the walk at the first entry instead of failing.
  EXPECT_EQ(WalkFrom(host_.MakeEmptyFormat()), whole_);
  EXPECT_EQ(host_.TakeMessages(), "");
}

TEST_F(FormatList, EntriesDescribeTheirStandard) {
  // Compared as bit patterns, so that a rate off by the last bit fails. The second hexadecimal
  // value is exactly twice the first, one step up in the exponent. The index is the identifier
  // less 2400: 2403 reads element 3, which is 50.0.
  const uint64_t frameRates[] = {std::bit_cast<uint64_t>(25.0), 0x403DF853E2556B29, 0x404DF853E2556B29,
                                 std::bit_cast<uint64_t>(50.0)};
  for (const TestStandard& standard : kTestStandards) {
    SCOPED_TRACE(standard.id);
    const auto format = FindCompressedFormat(*codec_, standard.id);
    const uint32_t fields = standard.signal == SS_1080i ? 2 : 1;
    const uint32_t width = standard.fullWidth;
    // Heights are those of one field: 1080 lines in 2 fields give 540, and 720 lines in 1 field
    // stay 720.
    const uint32_t height = standard.lines / fields;
    const std::pair<Key<uint32_t>, uint32_t> numbers[] = {
        {kDFAttr_FieldCount, fields},
        {kDFAttr_Width, width},
        {kDFAttr_StoredWidth, width},
        {kDFAttr_CodedWidth, standard.codedWidth},
        {kDFAttr_FieldHeight, height},
        {kDFAttr_StoredHeight, height},
        {kDFAttr_CodedHeight, height},
        {kDFAttr_FrameSize, standard.frameBytes},
        {kDFAttr_BitRate, 100'000'000},
        {kDFAttr_Field1FirstLine, fields == 2 ? 21 : 26},
        {kDFAttr_Field2FirstLine, fields == 2 ? 584 : 0},
        {kDFAttr_Param48, 0},
    };
    // The fallback of all ones makes an absent attribute fail even where the expected value is 0.
    for (const auto& [key, value] : numbers) EXPECT_EQ(format->GetValueOr(key, ~0u), value);
    EXPECT_EQ(format->GetValueOr(kDFAttr_SignalStandard), standard.signal);
    EXPECT_EQ(format->GetValueOr(kDFAttr_BitRateType), standard.id == 2403 ? 4u : 1u);
    EXPECT_EQ(std::bit_cast<uint64_t>(format->GetValueOr(kDFAttr_FrameRate)), frameRates[standard.id - 2400]);

    Text name{};
    format->GetValue(kDFAttr_CompressionName, &name);
    EXPECT_STREQ(name, "DA100 HD");
    format->GetValue(kDFAttr_CodecName, &name);
    EXPECT_STREQ(name, "DA100");

    InterfacePtr<IDataFormatCodecInfo> codecs;
    GUID encoder{}, decoder{};
    ASSERT_EQ(Query(*format, codecs), MOX_S_OK);
    codecs->GetEncoderID(&encoder);
    codecs->GetDecoderID(&decoder);
    EXPECT_TRUE(encoder == CLSID_DA100Codec && decoder == CLSID_DA100Codec);
  }
}

TEST_F(FormatList, AFailingHostGetsItsCodeAndThenAWholeList) {
  const char* const noFactory = "CMCodec : Error getting component factory\n";
  const char* const noList = "CMCodec : Error creating CDF list\n";
  // Expected where the host delivers no object without naming an error, such as a query that
  // answers MOX_S_OK with nothing behind it.
  const CodecResult noObject = AsCodecResult(MOX_E_POINTER);
  // A skip lets that many calls through first. With 2 creations let through, the third fails and
  // the walk still gets 2400 and 2401; an exception at the second creation leaves no entries at
  // all. A skip of 4 for clones gets past the building of the list, whose failure would log
  // noList, to the clone that hands out an entry.
  const struct {
    Fault fault;
    Walk walk;
    const char* message;
  } cases[] = {
      {{HostCall::kQuery, IID_IComponentFactory}, {{}, AsCodecResult(MOX_E_FAIL)}, noFactory},
      {{HostCall::kQuery, IID_IComponentFactory, MOX_S_OK}, {{}, noObject}, noFactory},
      {{HostCall::kCreate, CLSID_DataFormat}, {{}, CMR_NoCodecDataFormats}, noList},
      {{.call = HostCall::kCreate, .skip = 2}, {{2400, 2401}, CMR_NoCodecDataFormats}, noList},
      {{.call = HostCall::kCreate, .effect = FaultEffect::kThrowBadAlloc, .skip = 1},
       {{}, CMR_OutOfMemory},
       ""},
      {{.call = HostCall::kCreate, .effect = FaultEffect::kThrow}, {{}, CMR_OperationFailed}, ""},
      {{HostCall::kQuery, IID_IEditableDataFormat}, {{}, CMR_NoCodecDataFormats}, noList},
      {{HostCall::kQuery, IID_IDataFormatCodecInfo}, {{}, CMR_NoCodecDataFormats}, noList},
      {{.call = HostCall::kIsValid, .result = 0}, {{}, CMR_NoCodecDataFormats}, noList},
      {{.call = HostCall::kClone}, {{}, CMR_NoCodecDataFormats}, noList},
      {{.call = HostCall::kClone, .skip = 4}, {{}, noObject}, ""},
      {{HostCall::kQuery, IID_IDataFormat}, {{}, CMR_InvalidParameter}, ""},
      {{HostCall::kQuery, IID_IDataFormat, MOX_E_POINTER}, {{}, CMR_InvalidParameter}, ""},
      {{HostCall::kQuery, IID_IDataFormat, MOX_S_FALSE}, {{}, CMR_NoCodecDataFormats}, ""},
      {{.call = HostCall::kGetNext}, {{2400}, CMR_InvalidParameter}, ""},
      {{.call = HostCall::kGetNext, .result = MOX_E_POINTER}, {{2400}, CMR_InvalidParameter}, ""},
      {{.call = HostCall::kGetNext, .result = MOX_S_OK}, {{2400}, noObject}, ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    // Each case needs a codec that has not walked its list yet, since the faults are aimed at the
    // first walk.
    codec_ = plugin_->CreateCodec();
    host_.Inject(test.fault);
    EXPECT_EQ(WalkFrom(), test.walk);
    EXPECT_EQ(host_.TakeMessages(), test.message);
    host_.ClearFaults();
    // A failed or shortened list must not be kept: even after a walk that ended at 2401, the same
    // codec now gives all four.
    EXPECT_EQ(WalkFrom(), whole_);
  }
}

}  // namespace
}  // namespace da100
