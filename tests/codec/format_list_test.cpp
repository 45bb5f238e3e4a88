// What the DA100 codec's own list never shows: custom sizes, one-way codecs and the lookups.
#include <gtest/gtest.h>

#include "codec/format_list/compression_capabilities.h"
#include "codec/formats/compression_descriptors.h"
#include "host/stand_in_host.h"

namespace da100 {
namespace {

constexpr GUID kCodecA = ParseGuid("0000000A-0000-0000-0000-000000000000");
constexpr GUID kCodecB = ParseGuid("0000000B-0000-0000-0000-000000000000");

class FormatList : public testing::Test {
 protected:
  // The first record stays a standard one; the second becomes a custom-size record under id 7.
  FormatList() {
    records_[1].compressionId = 7;
    records_[1].signalStandard = SS_Custom;
  }

  compression_capabilities Capabilities(bool canDecode, bool canEncode) {
    InterfacePtr<IComponentFactory> factory;
    Query(host_, factory);
    return {factory, records_, kCodecA, canDecode, canEncode};
  }

  // Without an encoder given, the format can be decoded but names no codec for encoding.
  InterfacePtr<IDataFormat> Format(uint32_t id, DF_SignalStandard_t standard, const GUID& decoder = kCodecA,
                                   const GUID& encoder = GUID_NULL) {
    auto format = host_.MakeCompressedFormat(id, standard);
    InterfacePtr<IDataFormatCodecInfo> codecs;
    Query(*format, codecs);
    codecs->SetDecoderID(decoder);
    codecs->SetEncoderID(encoder);
    return format;
  }

  InterfacePtr<IDataFormat> CustomFormat(uint32_t width, uint32_t height) {
    auto format = Format(7, SS_Custom);
    format->SetValue(kDFAttr_CodedWidth, width);
    format->SetValue(kDFAttr_CodedHeight, height);
    return format;
  }

  StandInHost host_;
  CompInfo_t records_[2] = {kCompressionDescriptors[0], kCompressionDescriptors[0]};
  DataFormatIndex index_;
};

TEST_F(FormatList, ACustomRecordIsListedAtThreeSizesInKeyOrder) {
  auto capabilities = Capabilities(true, false);
  const auto format = host_.MakeEmptyFormat();
  std::vector<std::pair<uint32_t, uint32_t>> widthsAndRates;
  // entry points at a format that exists already, so the list fills that one in place and the body
  // reads it through format. The loop ends on the first result other than success.
  for (IDataFormat* entry = format.Get(); capabilities.GetCDFList(&entry) == CMR_Success;) {
    widthsAndRates.emplace_back(format->GetValueOr(kDFAttr_CodedWidth), format->GetValueOr(kDFAttr_Param45));
  }
  EXPECT_EQ(widthsAndRates,
            (decltype(widthsAndRates){
                {2048, 284'444'444}, {3840, 1'066'666'666}, {4096, 1'137'777'777}, {1440, 100'000'000}}));

  // format still holds the last entry, from the standard record. The capabilities were made
  // without encoding, so its encoder is null.
  index_.Add(format.Get());
  EXPECT_EQ(index_.GetCodecIDForFormat(*format, CO_Decode), kCodecA);
  EXPECT_EQ(index_.GetCodecIDForFormat(*format, CO_Encode), GUID_NULL);
}

TEST_F(FormatList, ACodecWithoutADirectionListsNothing) {
  InterfacePtr<IDataFormat> format;
  EXPECT_EQ(Capabilities(false, false).GetCDFList(format.Out()), CMR_NoCodecDataFormats);
}

TEST_F(FormatList, FindsTheRecordThatAFormatNames) {
  const auto capabilities = Capabilities(true, true);
  // The standard record is returned itself, not as a copy.
  EXPECT_EQ(capabilities.FindCompInfo(*Format(2400, SS_1080i)).get(), &records_[0]);
  // A custom record accepts sizes within limits, and what comes back carries the format's height;
  // a width of 1921 is refused.
  EXPECT_EQ(capabilities.FindCompInfo(*CustomFormat(640, 480))->storedHeight, 480u);
  EXPECT_EQ(capabilities.FindCompInfo(*CustomFormat(1921, 1080)), nullptr);
  EXPECT_EQ(capabilities.FindCompInfo(*Format(2400, SS_720p)), nullptr);
  EXPECT_EQ(capabilities.FindCompInfo(*host_.MakeEmptyFormat()), nullptr);
}

TEST_F(FormatList, ASecondFormatOfAKeyOnlyCompletesTheFirst) {
  EXPECT_EQ(index_.Add(Format(2400, SS_1080i).Get()), MOX_S_OK);
  EXPECT_EQ(index_.Add(Format(2400, SS_1080i, kCodecB, kCodecB).Get()), MOX_S_OK);
  EXPECT_EQ(index_.GetEntryCount(), 1u);
  // Codec A keeps decoding and codec B fills the empty encoder; extraction looks up the decoder
  // and insertion the encoder.
  EXPECT_EQ(index_.GetCodecID(2400, SS_1080i, CO_ExtractMetaData), kCodecA);
  EXPECT_EQ(index_.GetCodecID(2400, SS_1080i, CO_InsertMetaData), kCodecB);

  // The same the other way round: the decoder is the empty place, and A keeps encoding.
  index_.Add(Format(2401, SS_1080i, GUID_NULL, kCodecA).Get());
  index_.Add(Format(2401, SS_1080i, kCodecB, kCodecB).Get());
  EXPECT_EQ(index_.GetCodecID(2401, SS_1080i, CO_Decode), kCodecB);
  EXPECT_EQ(index_.GetCodecID(2401, SS_1080i, CO_Encode), kCodecA);

  EXPECT_EQ(index_.Add(nullptr), MOX_E_POINTER);
  EXPECT_EQ(index_.Add(host_.MakeEmptyFormat().Get()), MOX_E_INVALIDARG);
  EXPECT_TRUE(Failed(index_.Add(Format(7, SS_Custom).Get())));  // it has no size
}

TEST_F(FormatList, EntriesAreFoundByKeyAndBySize) {
  index_.Add(Format(2400, SS_1080i).Get());
  index_.Add(CustomFormat(2048, 1080).Get());

  InterfacePtr<IDataFormat> found;
  ASSERT_EQ(index_.Find(2400, SS_1080i, found.Out()), MOX_S_OK);
  EXPECT_EQ(found->GetValueOr(kDFAttr_CompressionID), 2400u);
  // A pointer that is already set is filled in place, so found turns from the 2400 entry into the
  // custom one.
  IDataFormat* filled = found.Get();
  ASSERT_EQ(index_.FindCustom(7, 2048, 1080, &filled), MOX_S_OK);
  EXPECT_EQ(found->GetValueOr(kDFAttr_CodedWidth), 2048u);
  EXPECT_EQ(index_.GetCodecIDForFormat(*found, CO_Decode), kCodecA);

  // A miss gives MOX_S_FALSE rather than an error, so callers have to compare with MOX_S_OK.
  // Height is part of a custom key, and such an entry can't be asked for without its size.
  EXPECT_EQ(index_.Find(2401, SS_1080i, &filled), MOX_S_FALSE);
  EXPECT_EQ(index_.FindCustom(7, 2048, 1088, &filled), MOX_S_FALSE);
  EXPECT_EQ(index_.Find(7, SS_Custom, &filled), MOX_E_INVALIDARG);
  EXPECT_EQ(index_.Find(2400, SS_1080i, nullptr), MOX_E_POINTER);
}

}  // namespace
}  // namespace da100
