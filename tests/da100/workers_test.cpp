// Whether a frame depends on anything but its input: the workers, or what the output buffer held.
#include "da100/engine_fixture.h"

namespace da100 {
namespace {

TEST(Workers, AnyNumberGivesTheSameBytesWhateverTheBufferHeld) {
  // 2400 has spare slots, and 2403 sequences without video.
  for (const HostFormat& host : {HostFormat{2400}, HostFormat{2403, RGT_SignalStandard, BFO_Field2First}}) {
    const Bytes scene = Scene(host);
    TestEngine encoder(host, CO_Encode);
    TestEngine decoder(host, CO_Decode);
    // The results to match are made before a thread count is set.
    const Bytes frame = encoder.Encode(scene);
    const Bytes pixels = decoder.Decode(frame);
    for (const uint32_t workers : {2, 3, 8, 64}) {
      SCOPED_TRACE(testing::Message() << host << ", " << workers << " workers");
      EXPECT_EQ(encoder->SetEncodeThreads(workers), DV_OK);
      EXPECT_EQ(decoder->SetDecodeThreads(workers), DV_OK);
      // Puts the phase back to 0 before each repeat, so that it cannot be the cause of a
      // difference.
      encoder->SetParameter(DV_PARAM_ENCODE_FLAG, 0);
      // The fill changes with the count, for instance 0xFD as a byte for 2 workers and 0xF7 for 8.
      // A byte left unwritten would therefore break the match.
      EXPECT_TRUE(encoder.Encode(scene, ~workers) == frame);
      EXPECT_TRUE(decoder.Decode(frame, 0, ~workers) == pixels);
    }
  }
}

// Neighbouring macroblocks of v210 share a word, and 8+2 has a second plane to place them in.
TEST(Workers, PackedLayoutsComeOutTheSameAndEncodeBackToTheScene) {
  const Bytes scene = Scene({2401});
  for (const HostFormat& host : {HostFormat{.standard = 2401, .type = CT_V210},
                                 {.standard = 2401, .fields = BFO_Field2First, .type = CT_10Bit_2_8},
                                 {.standard = 2401, .raster = RGT_SignalStandard, .type = CT_10Bit_2_8}}) {
    SCOPED_TRACE(host);
    // v210 packs 48 pixels into 128 bytes, and a line of 1280 rounds up to 27 groups, or 3456
    // bytes. The 8+2 layout adds two bits to each 8-bit sample, a quarter more.
    const size_t bytes = host.type == CT_V210 ? 3456 * 1080 : host.PictureBytes() * 5 / 4;
    TestEngine engine(host, CO_Decode);
    const Bytes pixels = engine.Decode(SceneFrame(2401), bytes);
    engine->SetDecodeThreads(8);
    EXPECT_TRUE(engine.Decode(SceneFrame(2401), bytes) == pixels);

    engine->SetEncodeThreads(8);
    // Decoding to the 8-bit layout of the scene makes the two comparable, whatever the packing
    // was.
    EXPECT_GT(Compare(TestEngine({2401}, CO_Decode).Decode(engine.Encode(pixels)), scene).psnr, 46);
  }
}

TEST(Workers, TheCountNeverFallsToOneAndOutlastsAConfiguration) {
  const HostFormat quarter{2402, RGT_SignalStandard, BFO_Field1Only, RES_Quarter};
  const Bytes expected = TestEngine(quarter, CO_Decode).Decode(SceneFrame(2402));

  TestEngine engine({2401}, CO_Encode);
  // Read in pairs with `granted`: 1000 is cut to 64, and once 7 is set, asking for 1 or 0 leaves
  // it at 7.
  const uint32_t asked[] = {0, 1, 1000, 7, 1, 0};
  const uint32_t granted[] = {1, 1, 64, 7, 7, 7};
  for (size_t i = 0; i < std::size(asked); ++i) {
    EXPECT_EQ(engine->SetDecodeThreads(asked[i]), DV_OK);
    EXPECT_EQ(engine->GetDecodeThreads(), granted[i]);
  }
  // Switches the engine to another standard, raster, field choice and size. The decode count must
  // survive, and the encode count, never set, must still be 1.
  EXPECT_EQ(Configure(*engine, quarter, CO_Decode), DV_OK);
  EXPECT_EQ(engine->GetDecodeThreads(), 7u);
  EXPECT_EQ(engine->GetEncodeThreads(), 1u);
  // An engine configured anew must match one created for this format, with 7 workers as with the
  // initial count.
  EXPECT_TRUE(engine.Decode(SceneFrame(2402), expected.size()) == expected);
}

}  // namespace
}  // namespace da100
