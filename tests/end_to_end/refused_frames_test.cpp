#include "end_to_end/plugin_test.h"

namespace da100 {
namespace {

constexpr uint32_t kRowBytes = 2560;
constexpr uint32_t kNegative = static_cast<uint32_t>(-2560);

class RefusedFrames : public PluginTest, public testing::WithParamInterface<CodecOperation_t> {
 protected:
  void SetUp() override { ASSERT_EQ(Negotiate(GetParam(), k720p60, layout_.Format()), CMR_Success); }

  InterfacePtr<IBufferDescriptor> Pixels(uint32_t rowBytes = 0, uint32_t gap = 0, size_t misalignment = 0) {
    return host_.Describe(pixels_.data() + misalignment, layout_.Size(), rowBytes, gap);
  }

  // The refusal writes nothing, and the next good frame works.
  void ExpectRefusal(const InterfacePtr<IBufferDescriptor>& frame,
                     const InterfacePtr<IBufferDescriptor>& pixels, CodecResult result,
                     const std::string& message) {
    const Bytes before = frame_;
    EXPECT_EQ(Told(Process(GetParam(), frame, pixels)), Answer(result, message + Way() + " frame failed.\n"));
    EXPECT_TRUE(pixels_.Untouched());
    EXPECT_EQ(frame_, before);
    EXPECT_EQ(frame->GetValueOr(kBDAttr_CompressedFrameSize, 7), 7u);

    Bytes goodFrame = frame_;
    Bytes goodPixels(layout_.Size());
    EXPECT_EQ(Told(Process(GetParam(), Describe(goodFrame), Describe(goodPixels))), Answer(CMR_Success, ""));
  }

  void ExpectEngineRefusal(const InterfacePtr<IBufferDescriptor>& pixels, CodecResult result, int code) {
    ExpectRefusal(Describe(frame_), pixels, result,
                  "DA100:Codec " + Way() + " Error " + std::to_string(code) + "\n");
  }

  bool Encodes() const { return GetParam() == CO_Encode; }
  std::string Way() const { return Encodes() ? "Encode" : "Decode"; }

  const HostLayout layout_{k720p60, {.fieldOrder = BFO_EvenLinesFirst}};
  Bytes frame_ = FrameOf(k720p60);
  GuardedBuffer pixels_{layout_.Size()};
};

TEST_P(RefusedFrames, AMissingOrShortBuffer) {
  EXPECT_EQ(Told(Process(GetParam(), {}, Pixels())),
            Answer(CMR_InvalidParameter, "Invalid buffer descriptors\n"));
  EXPECT_EQ(Told(Process(GetParam(), Describe(frame_), {})).first, CMR_InvalidParameter);

  const std::string message =
      Encodes() ? "DA100: Invalid parameter to encode frame\n" : "DA100: Invalid parameter to decode frame\n";
  ExpectRefusal(host_.MakeEmptyDescriptor(), Pixels(), CMR_InvalidParameter, message);
  // After a good frame, whose pointer must not be used again.
  ExpectRefusal(Describe(frame_), host_.MakeEmptyDescriptor(), CMR_InvalidParameter, message);
  ExpectRefusal(host_.Describe(frame_.data(), frame_.size() - 1), Pixels(), CMR_InvalidParameter, message);
  ExpectRefusal(Describe(frame_), host_.Describe(pixels_.data(), layout_.Size() - 1), CMR_InvalidParameter,
                message);
  ExpectRefusal(Describe(frame_), Pixels(0x7FFFFFF0), CMR_InvalidParameter, message);
  ExpectRefusal(Describe(frame_), Pixels(kRowBytes, kRowBytes), CMR_InvalidParameter, message);
  EXPECT_EQ(Process(GetParam(), host_.Describe(frame_.data(), 0), host_.Describe(pixels_.data(), 0)),
            CMR_Success);
}

TEST_P(RefusedFrames, APictureNeedsAllButThePaddingOfItsLastRow) {
  constexpr size_t kPadding = 64;
  const std::pair<PixelFormat, size_t> cases[] = {
      {{.raster = RGT_NativeCompressed, .fieldOrder = BFO_OddLinesFirst}, kPadding},
      {{.componentType = CT_10Bit_2_8, .fieldOrder = BFO_EvenLinesFirst}, kPadding},
      {{CT_SHORT, CS_RGB, CCO_ARGB}, kPadding},
      {{CT_V210}, 0},
  };
  for (const auto& [format, spare] : cases) {
    const HostLayout layout(k720p60, format, kPadding, 1);
    ASSERT_EQ(Negotiate(GetParam(), k720p60, format), CMR_Success);
    GuardedBuffer pixels(layout.Size() - spare);
    const auto process = [&](size_t size) {
      return Process(GetParam(), Describe(frame_),
                     host_.Describe(pixels.data(), size, layout.RowBytes(), layout.FieldGap()));
    };
    EXPECT_EQ(process(pixels.size() - 1), CMR_InvalidParameter) << layout;
    EXPECT_EQ(process(pixels.size()), CMR_Success) << layout;
  }
}

TEST_P(RefusedFrames, AGeometryThatTheEngineCannotUse) {
  ExpectEngineRefusal(Pixels(0, 0, 8), CMR_BufferUnaligned, Encodes() ? -5 : -6);
  ExpectEngineRefusal(Pixels(kRowBytes - 16), CMR_CodecFailure, -7);
  ExpectEngineRefusal(Pixels(kNegative), CMR_CodecFailure, -7);
  ExpectEngineRefusal(Pixels(kRowBytes, kNegative), CMR_CodecFailure, -8);
  if (Encodes()) return;
  ExpectEngineRefusal(Pixels(kRowBytes + 8), CMR_CodecFailure, -7);
  ExpectEngineRefusal(Pixels(kRowBytes, 16), CMR_CodecFailure, -8);
}

INSTANTIATE_TEST_SUITE_P(, RefusedFrames, testing::Values(CO_Encode, CO_Decode));

using ForeignFrames = PluginTest;

TEST_F(ForeignFrames, AFrameOfAnotherStandardIsNotDecoded) {
  for (const TestStandard& written : kTestStandards) {
    Bytes frame = FrameOf(written);
    for (const TestStandard& expected : kTestStandards) {
      if (expected.id == written.id) continue;
      SCOPED_TRACE(testing::Message() << written.id << " as " << expected.id);
      ASSERT_EQ(Negotiate(CO_Decode, expected), CMR_Success);
      GuardedBuffer pixels(HostLayout(expected, {}).Size());
      // The size is left unstated, so only the frame itself can tell. A 2402 decode goes by the channels.
      const bool byChannel = written.id == 2403 && expected.id == 2402;
      EXPECT_EQ(
          Process(CO_Decode, host_.Describe(frame.data(), 0), host_.Describe(pixels.data(), pixels.size())),
          byChannel ? CMR_CodecFailure : CMR_InvalidVideoStandard);
      EXPECT_TRUE(pixels.Untouched());
      uint32_t code = 0;
      Debug()->GetLastError(&code);
      EXPECT_EQ(static_cast<int32_t>(code), byChannel ? -16 : -9);
    }
  }
}

}  // namespace
}  // namespace da100
