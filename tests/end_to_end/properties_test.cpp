/*
 * Follows the codec's properties through the stages of its life: before any direction is known,
 * with a direction but no engine, and fully configured. The tests move the codec between stages
 * with Negotiate; a half-size encode is refused yet still settles the direction, which gives the
 * middle stage. The remaining tests look at keys and types, at the thread count of each direction,
 * and at the effect of the encode flag on the frames produced.
 */
#include "end_to_end/plugin_test.h"

namespace da100 {
namespace {

using Properties = PluginTest;

TEST_F(Properties, WaitForADirectionAndThenForTheEngine) {
  uint32_t value = 0;
  for (const auto& key : {kCodecProp_ThreadCount, kCodecProp_BufferAlignment, kCodecProp_EncodeFlag}) {
    EXPECT_EQ(codec_->GetValue(key, &value), CMR_InvalidCodec);
  }
  EXPECT_EQ(codec_->SetValue(kCodecProp_ThreadCount, 2), CMR_InvalidCodec);
  EXPECT_EQ(codec_->SetValue(kCodecProp_ShortValueA, 1), CMR_InvalidCodec);
  // The short values can be read at this stage, although setting one was just refused.
  EXPECT_EQ(codec_->GetValueOr(kCodecProp_ShortValueA), 0x7FFF);
  EXPECT_EQ(codec_->GetValueOr(kCodecProp_ShortValueB), 0xFFFF);

  ASSERT_EQ(Negotiate(CO_Encode, k720p60, {.resolution = RES_Half}), CMR_SetDataTypesFailed);
  // The alignment needs only a direction, while the thread count and the encode flag need the
  // engine too.
  EXPECT_EQ(codec_->GetValueOr(kCodecProp_BufferAlignment), 16u);
  for (const auto& key : {kCodecProp_ThreadCount, kCodecProp_EncodeFlag}) {
    EXPECT_EQ(codec_->GetValue(key, &value), CMR_NotInitialized);
    EXPECT_EQ(codec_->SetValue(key, 1), CMR_NotInitialized);
  }
}

TEST_F(Properties, AnswerOnlyTheirOwnKeysAndTypes) {
  ASSERT_EQ(Negotiate(CO_Decode, k720p60), CMR_Success);
  int32_t signedValue = 0;
  // The identifier is known, but the type of the value selects the property as well, so a signed
  // integer finds nothing.
  EXPECT_EQ(codec_->GetValue(kCodecProp_ThreadCount.id, &signedValue), CMR_PropertyNotFound);
  EXPECT_EQ(codec_->SetValue(kCodecProp_ThreadCount.id, 2.0), CMR_PropertyNotFound);
  EXPECT_EQ(codec_->SetValue(kCodecProp_BufferAlignment, 32), CMR_PropertyNotFound);
  EXPECT_EQ(codec_->SetValue(kCodecProp_ShortValueB, 1), CMR_PropertyNotFound);
  // The key exists but belongs to encoding, hence a different error from the unknown ones above.
  EXPECT_EQ(codec_->SetValue(kCodecProp_EncodeFlag, 1), CMR_InvalidCodec);
  EXPECT_EQ(codec_->GetValue<uint32_t>(kCodecProp_ThreadCount, nullptr), CMR_InvalidParameter);
  EXPECT_EQ(codec_->GetValue<uint16_t>(kCodecProp_ShortValueA, nullptr), CMR_InvalidParameter);
  EXPECT_EQ(host_.TakeMessages(), "");
}

TEST_F(Properties, EachDirectionKeepsItsOwnThreadCount) {
  ASSERT_EQ(Negotiate(CO_Decode, k720p60), CMR_Success);
  EXPECT_EQ(codec_->SetValue(kCodecProp_ThreadCount, 4), CMR_Success);
  EXPECT_EQ(codec_->SetValue(kCodecProp_ThreadCount, 1), CMR_Success);  // never shrinks a pool
  ASSERT_EQ(Negotiate(CO_Encode, k720p60), CMR_Success);
  EXPECT_EQ(codec_->GetValueOr(kCodecProp_ThreadCount), 1u);
  ASSERT_EQ(Negotiate(CO_Decode, k720p50), CMR_Success);
  // Still 4: setting 1 succeeded without lowering it, and neither the turn to encoding nor the
  // change of standard touched it.
  EXPECT_EQ(codec_->GetValueOr(kCodecProp_ThreadCount), 4u);
}

TEST_F(Properties, TheEncodeFlagChoosesTheChannelPairOfA720LineFrame) {
  constexpr uint8_t kChannel0 = 0x07, kChannel2 = 0x03;
  const HostLayout layout(k720p50, {});
  EXPECT_EQ(NegotiateAndEncode(layout)[1], kChannel0);
  // One frame after the negotiation the flag has moved from 0 to 1, so the next frame would carry
  // the second pair.
  EXPECT_EQ(codec_->GetValueOr(kCodecProp_EncodeFlag), 1u);
  EXPECT_EQ(NegotiateAndEncode(layout)[1], kChannel0);  // negotiation starts a new pair

  EXPECT_EQ(codec_->SetValue(kCodecProp_EncodeFlag, 2), CMR_CodecFailure);
  // The refused 2 changes nothing that matters here, as 0 starts the pair over: the next two
  // encodes give 0x07 and then 0x03.
  EXPECT_EQ(codec_->SetValue(kCodecProp_EncodeFlag, 0), CMR_Success);
  EXPECT_EQ(Encode(layout)[1], kChannel0);
  Bytes second = Encode(layout);
  EXPECT_EQ(second[1], kChannel2);
  ExpectDecodesTo(second, layout);
}

}  // namespace
}  // namespace da100
