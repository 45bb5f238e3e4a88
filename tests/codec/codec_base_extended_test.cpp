/*
 * Exercises the codec base class where metadata travels with frames or in place of them. A test
 * hands formats to a fake codec, then asks for a frame; the base class picks the hooks to call,
 * and the fake notes them in one string. The expectations compare that string, the result and the
 * text that the host was sent. Formats have to be set before a frame is processed, because they
 * decide the direction and the kind of operation.
 */
#include <gtest/gtest.h>

#include "codec/codec_base.h"
#include "host/stand_in_host.h"

namespace da100 {
namespace {

// A codec with metadata that only notes what it is asked to do.
class MetaDataCodec final : public CCMCodec {
 public:
  // Taking the record also empties it, so an expectation sees just the calls made since the last
  // one.
  std::string TakeCalls() { return std::exchange(calls_, {}); }

  std::optional<GUID> identity = kExtendedCodecID;  // without one, asking for it throws
  CodecResult metaDataResult = CMR_Success;

 private:
  CodecResult Note(const char* call, CodecResult result = CMR_Success) {
    calls_ += call + std::string(";");
    return result;
  }

  CodecResult EncodeFrame(IBufferDescriptor&, IBufferDescriptor&) override { return Note("encode"); }
  CodecResult DecodeFrame(IBufferDescriptor&, IBufferDescriptor&) override { return Note("decode"); }
  CodecResult TranslateEncodeParameters(IDataFormat*, IDataFormat*) override { return Note("to encode"); }
  CodecResult TranslateDecodeParameters(IDataFormat*, IDataFormat*) override { return Note("to decode"); }
  // The transmogrifier is a member of the base class that this codec supplies here; a new one
  // replaces the old at each configuration.
  CodecResult ConfigureCodec() override {
    transmogrifier_ = std::make_unique<CTransmogrifier>();
    return Note("configure");
  }
  CodecCapabilities GetCapabilities() const override { return {}; }
  CodecResult GetCodecID(GUID* out) override {
    *out = identity.value();
    return CMR_Success;
  }
  CodecResult TranslateInsertMetaDataParameters(IDataFormat&, IDataFormat&) override {
    return Note("to insert");
  }
  CodecResult TranslateExtractMetaDataParameters(IDataFormat&, IDataFormat&) override {
    return Note("to extract");
  }
  CodecResult InsertMetaData(IBufferDescriptor&, IBufferDescriptor&) override {
    return Note("insert", metaDataResult);
  }
  CodecResult ExtractMetaData(IBufferDescriptor&, IBufferDescriptor&) override {
    return Note("extract", metaDataResult);
  }

  std::string calls_;
};

class ExtendedCodec : public testing::Test {
 protected:
  // host_ is declared before the codec and the formats, so it is built first and destroyed last;
  // the format makers below depend on that order.
  ExtendedCodec() {
    codec_.Initialize(&host_);
    metadata_->SetValue(kDFAttr_IsMetaData, kMoxTrue);
  }

  using Answer = std::pair<CodecResult, std::string>;
  // The argument is evaluated before the body runs, so the messages taken here include those of
  // the call being judged.
  Answer Told(CodecResult result) { return {result, host_.TakeMessages()}; }
  Answer FrameWithMetaData() {
    // The temporary descriptors live until the full expression ends, which keeps the raw pointers
    // valid during the call.
    return Told(codec_.ProcessFrameWithMetaData(Any().Get(), Any().Get(), Any().Get()));
  }
  InterfacePtr<IBufferDescriptor> Any() { return host_.MakeEmptyDescriptor(); }

  StandInHost host_;
  MetaDataCodec codec_;
  const InterfacePtr<IDataFormat> compressed_ = host_.MakeCompressedFormat(2400, SS_1080i);
  const InterfacePtr<IDataFormat> pixels_ = host_.MakeUncompressedFormat(SS_1080i);
  const InterfacePtr<IDataFormat> metadata_ = host_.MakeUncompressedFormat(SS_1080i);
};

TEST_F(ExtendedCodec, MetaDataGoesAlongWithFramesAndOnlyANullBufferFailsThem) {
  codec_.SetInputOutputDataFormatsWithMetaData(pixels_.Get(), compressed_.Get(), metadata_.Get());
  codec_.metaDataResult = CMR_NotSupported;
  EXPECT_EQ(FrameWithMetaData(), Answer(CMR_Success, "Insert Meta Data Not Supported.\n"));
  EXPECT_EQ(codec_.TakeCalls(), "to encode;to insert;configure;encode;insert;");

  codec_.SetInputOutputDataFormatsWithMetaData(compressed_.Get(), pixels_.Get(), metadata_.Get());
  // This failure of the metadata step is dropped without a message, while the invalid parameter
  // below does reach the caller.
  codec_.metaDataResult = CMR_CodecFailure;
  EXPECT_EQ(FrameWithMetaData(), Answer(CMR_Success, ""));
  EXPECT_EQ(codec_.TakeCalls(), "to decode;to extract;configure;decode;extract;");
  codec_.metaDataResult = CMR_InvalidParameter;
  EXPECT_EQ(FrameWithMetaData(), Answer(CMR_InvalidParameter, "NULL Buffer passed.\n"));
}

TEST_F(ExtendedCodec, AMetaDataFormatMakesThePairAMetaDataOperation) {
  // Compressed to metadata means extraction, and the reverse means insertion, yet the formats are
  // translated by the plain decode and encode hooks.
  EXPECT_EQ(codec_.SetInputOutputDataFormats(compressed_.Get(), metadata_.Get()), CMR_Success);
  EXPECT_EQ(codec_.ProcessFrame(Any().Get(), Any().Get()), CMR_Success);
  EXPECT_EQ(FrameWithMetaData(), Answer(CMR_InvalidCodec, "Invalid Codec operation \n"));
  EXPECT_EQ(codec_.SetInputOutputDataFormats(metadata_.Get(), compressed_.Get()), CMR_Success);
  EXPECT_EQ(codec_.ProcessFrame(Any().Get(), Any().Get()), CMR_Success);
  EXPECT_EQ(codec_.TakeCalls(), "to decode;configure;extract;to encode;configure;insert;");

  EXPECT_EQ(Told(codec_.SetInputOutputDataFormats(metadata_.Get(), pixels_.Get())),
            Answer(CMR_InvalidParameter, "SetInputOutputDataFormats: Invalid Codec operation\n"));
}

TEST_F(ExtendedCodec, AnInsertionCanGoIntoACopyOfTheFrame) {
  codec_.SetInputOutputDataFormats(metadata_.Get(), compressed_.Get());
  char frame[] = "DIF";
  char copy[sizeof frame] = {};
  // The array holds 4 bytes with its terminator, so room for 3 is refused and room for 4 takes the
  // whole copy.
  const auto insert = [&](size_t room) {
    return Told(codec_.ProcessFrameWithMetaData(Any().Get(), host_.Describe(frame, sizeof frame).Get(),
                                                host_.Describe(copy, room).Get()));
  };
  EXPECT_EQ(insert(sizeof copy - 1),
            Answer(CMR_InvalidParameter, "Compressed buffer size is less to hold the compressed data\n"));
  EXPECT_EQ(insert(sizeof copy), Answer(CMR_Success, ""));
  EXPECT_STREQ(copy, frame);

  compressed_->SetValue(kDFAttr_MetaDataFlag, kMoxTrue);
  codec_.SetInputOutputDataFormats(metadata_.Get(), compressed_.Get());
  EXPECT_EQ(insert(sizeof copy).first, CMR_InvalidCodec);
}

TEST_F(ExtendedCodec, RefusesBadArgumentsAndAnotherIdentity) {
  EXPECT_EQ(Told(codec_.VerifyDataFormat(nullptr)),
            Answer(CMR_InvalidParameter, "SetInputOutputDataFormats: Invalid Data Format\n"));
  EXPECT_EQ(Told(codec_.VerifyDataFormat(compressed_.Get())),
            Answer(CMR_InvalidDataFormat, "CDF verification failed: Invalid Data Format\n"));
  EXPECT_EQ(Told(codec_.SetInputOutputDataFormatsWithMetaData(pixels_.Get(), compressed_.Get(), nullptr)),
            Answer(CMR_InvalidParameter, "SetInputOutputDataFormats: Invalid Parameter\n"));
  // The host serves as an argument that is merely not null.
  EXPECT_EQ(Told(codec_.EncodeBufferList(&host_)), Answer(CMR_NotSupported, "Encode frame failed.\n"));

  codec_.identity = CLSID_DA100Codec;
  EXPECT_EQ(FrameWithMetaData(), Answer(CMR_InvalidCodec, "Invalid Codec\n"));
}

TEST_F(ExtendedCodec, NoExceptionLeavesAnOperation) {
  // With no identity GetCodecID throws. The null format gives CMR_OperationFailed here but
  // CMR_InvalidParameter in the test above, so the identity is asked for before the arguments are
  // checked.
  codec_.identity.reset();
  const Answer failedFrame(CMR_OperationFailed, "Codec Operation failed\n");
  EXPECT_EQ(codec_.VerifyDataFormat(nullptr), CMR_OperationFailed);
  EXPECT_EQ(codec_.SetInputOutputDataFormatsWithMetaData(nullptr, nullptr, nullptr), CMR_OperationFailed);
  EXPECT_EQ(FrameWithMetaData(), failedFrame);
  EXPECT_EQ(Told(codec_.EncodeBufferList(nullptr)), failedFrame);
}

}  // namespace
}  // namespace da100
