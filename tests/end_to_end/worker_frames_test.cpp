#include <thread>

#include "end_to_end/plugin_test.h"

namespace da100 {
namespace {

using WorkerFrames = PluginTest;

TEST_F(WorkerFrames, AreTheSameAsInlineOnes) {
  const std::pair<HostLayout, uint32_t> cases[] = {
      {{k1080i60, {.componentType = CT_V210, .raster = RGT_NativeCompressed}}, 8},
      {{k720p60, {.componentType = CT_10Bit_2_8, .raster = RGT_NativeCompressed}}, 8},
      {{k720p50, {CT_UCHAR, CS_RGB, CCO_BGRA}}, 3},
  };
  for (const auto& [layout, workers] : cases) {
    codec_ = plugin_->CreateCodec();
    Bytes frame = NegotiateAndEncode(layout);
    ASSERT_EQ(codec_->SetValue(kCodecProp_ThreadCount, workers), CMR_Success);
    EXPECT_TRUE(NegotiateAndEncode(layout) == frame) << layout;

    ASSERT_EQ(Negotiate(CO_Decode, layout.Standard(), layout.Format()), CMR_Success);
    const GuardedBuffer pixels = Decode(frame, layout);
    ASSERT_EQ(codec_->SetValue(kCodecProp_ThreadCount, workers), CMR_Success);
    EXPECT_TRUE(std::ranges::equal(Decode(frame, layout).bytes(), pixels.bytes())) << layout;
  }
}

// On the coded raster the workers write neighbouring macroblocks straight into the host's buffer.
TEST_F(WorkerFrames, EveryLayoutOfTheCodedRasterSurvivesAChangeOfFormatAndOfPool) {
  const PixelFormat formats[] = {
      {CT_UCHAR},
      {CT_USHORT_10_6},
      {CT_USHORT_2_14},
      {CT_FLOAT},
      {CT_V210},
      {CT_10Bit_2_8},
      {CT_UCHAR, CS_RGB, CCO_ARGB},
      {CT_SHORT, CS_RGB, CCO_BGRA},
      {CT_USHORT_10_6, CS_RGB, CCO_ARGB},
      {CT_USHORT_2_14, CS_RGB, CCO_BGRA},
      {.resolution = RES_Half},
      {.resolution = RES_Quarter},
  };
  Bytes frame = FrameOf(k720p50);
  for (PixelFormat format : formats) {
    format.raster = RGT_NativeCompressed;
    ASSERT_EQ(Negotiate(CO_Decode, k720p50, format), CMR_Success);
    for (const uint32_t workers : {2, 8})
      ASSERT_EQ(codec_->SetValue(kCodecProp_ThreadCount, workers), CMR_Success);
    ExpectDecodesTo(frame, {k720p50, format});
  }
}

TEST_F(WorkerFrames, CodecsOnSeveralHostThreadsDoNotDisturbEachOther) {
  const HostLayout layout(k720p60, {.resolution = RES_Half});
  Bytes frame = FrameOf(k720p60);
  const auto decode = [&](const InterfacePtr<ICodec>& codec) {
    for (const uint32_t workers : {1, 3, 2}) {
      EXPECT_EQ(
          codec->SetInputOutputDataFormats(FindCompressedFormat(*codec, k720p60.id).Get(),
                                           host_.MakeUncompressedFormat(SS_720p, layout.Format()).Get()),
          CMR_Success);
      EXPECT_EQ(codec->SetValue(kCodecProp_ThreadCount, workers), CMR_Success);
      Bytes pixels(layout.Size());
      EXPECT_EQ(codec->ProcessFrame(Describe(frame).Get(), Describe(pixels).Get()), CMR_Success);
      EXPECT_EQ(ColorBars().Compare(layout, pixels.data(), kBarsTolerance), "");
    }
  };
  std::vector<std::jthread> hostThreads;
  for (int i = 0; i < 3; ++i) hostThreads.emplace_back(decode, plugin_->CreateCodec());
}

}  // namespace
}  // namespace da100
