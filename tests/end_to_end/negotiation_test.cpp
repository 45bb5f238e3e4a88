/*
 * Checks which pairs of formats the codec accepts, how it refuses the others, and what state each
 * outcome leaves behind. Most tests negotiate and then push a frame through TryFrame, because only
 * a frame shows whether the codec is ready, has lost its configuration or still works with an
 * earlier one. Making frame_ already negotiates a 720p60 encode, so a test starts from a working
 * encoder unless it replaces codec_. Other tests hide attributes, make the host throw or shut the
 * module down between the two steps.
 */
#include "end_to_end/plugin_test.h"

namespace da100 {
namespace {

constexpr char kEngineRefuses[] =
    "DA100Codec: Could not set the input output data types on the codec\nConfigure Codec Failed.\n";
// Both raster results come with this one text, so only the code tells a raster that was not found
// from one of the wrong size.
constexpr char kRasterRefused[] = "Transmogrifier Set Data Formats Failed.\n";

class Negotiation : public PluginTest {
 protected:
  // A frame that the codec would take if it were set up for the standard.
  Answer TryFrame(CodecOperation_t operation) {
    // Works on a copy, since an encode writes into the frame and frame_ must stay as the
    // reference.
    Bytes frame = frame_;
    GuardedBuffer pixels(layout_.Size());
    const CodecResult result = Process(operation, Describe(frame), Describe(pixels.data(), layout_));
    // A refusal has to leave both buffers as they were, whichever of them would have been the
    // output.
    EXPECT_TRUE(result == CMR_Success || (pixels.Untouched() && frame == frame_));
    return Told(result);
  }

  static Answer NotReady(CodecOperation_t operation) {
    return {CMR_NotReady, operation == CO_Encode ? "DA100: Codec Not Ready\nEncode frame failed.\n"
                                                 : "DA100: Codec Not Ready\nDecode frame failed.\n"};
  }

  const Answer success_{CMR_Success, ""};
  const HostLayout layout_{k720p60, {}};
  // Encoded while the fixture is being constructed, which works because the base class has its
  // host, plug-in and codec by then.
  Bytes frame_ = FrameOf(k720p60);
};

TEST_F(Negotiation, NeedsOneCompressedAndOneUncompressedFormat) {
  const auto compressed = host_.MakeCompressedFormat(2402, SS_720p);
  const auto pixels = host_.MakeUncompressedFormat(SS_720p);
  const auto notValid = host_.MakeEmptyFormat();
  const auto metadata = host_.MakeUncompressedFormat(SS_720p);
  // The attribute alone turns an otherwise acceptable format into one that is not supported.
  metadata->SetValue(kDFAttr_IsMetaData, kMoxTrue);
  const Answer noDirection(CMR_InvalidParameter, "SetInputOutputDataFormats: Invalid Codec operation\n");
  const struct {
    IDataFormat* one;
    IDataFormat* other;
    Answer answer;
  } cases[] = {
      {compressed.Get(), nullptr, {CMR_InvalidParameter, ""}},
      {compressed.Get(), notValid.Get(), {CMR_InvalidDataFormat, ""}},
      {compressed.Get(), metadata.Get(), {CMR_NotSupported, "Operation not supported\n"}},
      {compressed.Get(), compressed.Get(), noDirection},
      {pixels.Get(), pixels.Get(), noDirection},
  };
  // Each pair is tried both ways round, because the position of the compressed format decides the
  // direction. Two formats of the same kind give no direction either way.
  for (const auto& [one, other, answer] : cases) {
    EXPECT_EQ(Told(codec_->SetInputOutputDataFormats(one, other)), answer);
    EXPECT_EQ(Told(codec_->SetInputOutputDataFormats(other, one)), answer);
  }
  // None of the refusals above touched the encoder that the fixture had set up.
  EXPECT_EQ(TryFrame(CO_Encode), success_);
}

TEST_F(Negotiation, AnUnknownCompressionKeepsTheConfigurationOnlyInTheSameDirection) {
  // Identifier 2402 belongs to a 720-line format, so together with SS_1080i it matches no entry.
  const auto unknown = host_.MakeCompressedFormat(2402, SS_1080i);
  const auto pixels = host_.MakeUncompressedFormat(SS_1080i, {.componentType = CT_V210});
  EXPECT_EQ(Told(Negotiate(CO_Encode, unknown.Get(), pixels.Get())),
            Answer(CMR_InvalidDataFormat, "Translate Encode Parameters could not be done.\n"));
  EXPECT_EQ(TryFrame(CO_Encode), success_);

  EXPECT_EQ(Told(Negotiate(CO_Decode, unknown.Get(), pixels.Get())),
            Answer(CMR_InvalidDataFormat, "Translate Decode Parameters could not be done.\n"));
  // The refused decode had already turned the codec away from encoding, so there is no earlier
  // configuration left to fall back on, unlike in the encode case above.
  EXPECT_EQ(TryFrame(CO_Decode), NotReady(CO_Decode));
}

TEST_F(Negotiation, RefusesWhatCannotWorkAndRunsNoFrameUntilOneSucceeds) {
  const Answer byEngine(CMR_SetDataTypesFailed, kEngineRefuses);
  const Answer noRaster(CMR_RasterNotFound, kRasterRefused);
  const Answer otherSize(CMR_RasterMismatch, kRasterRefused);
  struct Case {
    CodecOperation_t operation;
    PixelFormat format;
    Answer answer;
    // Only the two cases of a wrong picture size replace this default.
    DF_SignalStandard_t hostStandard = SS_720p;
  };
  std::vector<Case> cases = {
      {CO_Encode, {.resolution = RES_Half}, byEngine},
      {CO_Encode, {.fieldOrder = BFO_EvenLinesOnly}, byEngine},
      {CO_Encode, {.componentOrder = CCO_YCbCr4A}, byEngine},
      {CO_Encode, {CT_UCHAR, CS_RGB, CCO_BGR}, byEngine},
      {CO_Encode, {CT_UCHAR_10BitIn}, byEngine},
      {CO_Decode, {.componentType = CT_V210, .resolution = RES_Quarter}, byEngine},
      {CO_Decode, {CT_UCHAR, CS_RGB, CCO_ARGB, RGT_NativeCompressed, RES_Half}, byEngine},
      {CO_Decode, {.componentType = CT_10Bit_2_8, .fieldOrder = BFO_OddLinesOnly}, byEngine},
      {CO_Decode, {.componentOrder = CCO_ARGB}, byEngine},
      {CO_Decode, {CT_FLOAT, CS_RGB, CCO_ARGB}, byEngine},
      {CO_Decode, {.fieldOrder = BFO_Interleaved}, noRaster},
      {CO_Decode, {.fieldOrder = DF_BufferFieldOrder_t{3}}, noRaster},
      {CO_Decode, {.resolution = RES_Half, .fieldOrder = BFO_Progressive}, noRaster},
      {CO_Decode, {}, otherSize, SS_525},
      {CO_Encode, {}, otherSize, SS_1080i},
  };
  // R'G'B' orders that give no size to a pixel, and so no pitch.
  for (const uint32_t order : {0, 1, 2, 3, 16, 32, 256, 512}) {
    // Adds 8 orders times 4 types times 2 directions, 64 cases, to the 15 above, which makes 79.
    // The trace shows the index: 40 is 15 + 3 * 8 + 1, so the fourth order, 3, with CT_UCHAR,
    // decoding.
    for (const DF_ComponentType_t type : {CT_UCHAR, CT_USHORT_10_6, CT_USHORT_2_14, CT_SHORT}) {
      for (const CodecOperation_t operation : {CO_Encode, CO_Decode}) {
        cases.push_back({operation, {type, CS_RGB, DF_ColorComponentOrder_t{order}}, byEngine});
      }
    }
  }
  const auto compressed = FindCompressedFormat(*codec_, k720p60.id);
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases.data());
    const auto pixels = host_.MakeUncompressedFormat(test.hostStandard, test.format);
    // Each case begins with a negotiation that works. That way CMR_NotReady afterwards proves that
    // the refusal took a good configuration away.
    ASSERT_EQ(Negotiate(test.operation, k720p60), CMR_Success);
    EXPECT_EQ(Told(Negotiate(test.operation, compressed.Get(), pixels.Get())), test.answer);
    EXPECT_EQ(TryFrame(test.operation), NotReady(test.operation));
  }
  // After all those refusals one good negotiation is enough to make the codec work again.
  ExpectDecodesTo(frame_, layout_);
}

TEST_F(Negotiation, FramesOfACodecThatWasNeverConfiguredAreRefused) {
  codec_ = plugin_->CreateCodec();
  EXPECT_EQ(TryFrame(CO_Decode), Answer(CMR_InvalidCodec, "Invalid Codec operation\n"));
  // Even a refused negotiation settles the direction, so the next frame gets a different error
  // from the first. Told also empties the sink here, which keeps this refusal's messages out of
  // the next answer.
  EXPECT_EQ(Told(Negotiate(CO_Encode, k720p60, {.resolution = RES_Half})).first, CMR_SetDataTypesFailed);
  EXPECT_EQ(TryFrame(CO_Encode), Answer(CMR_TransmogrifierNotInitialized, "Transmogrifer not initialized\n"));
}

TEST_F(Negotiation, A1080LineFormatTakesAProgressiveBufferButNoSmallerOne) {
  Bytes frame = FrameOf(k1080i60);
  TestStandard standard = k1080i60;
  // Only the host's side changes. The identifier stays, so the compressed format is still that of
  // k1080i60.
  standard.signal = SS_1080p;
  ExpectDecodesTo(frame, {standard, {.fieldOrder = BFO_OddLinesFirst}});
  standard.signal = SS_720p;
  EXPECT_EQ(Told(Negotiate(CO_Decode, standard)), Answer(CMR_RasterMismatch, kRasterRefused));
}

TEST_F(Negotiation, AnAbsentAttributeAndAnotherGeometryKeepWhatWasAgreedBefore) {
  const HostLayout layout(k720p60, {CT_UCHAR, CS_YCbCr709, CCO_YCbYCr, RGT_NativeCompressed});
  ASSERT_EQ(Negotiate(CO_Decode, k720p60, layout.Format()), CMR_Success);
  // Makes the component order unreadable in the next negotiation, which also names another raster.
  // The decode still has to match the layout agreed first, in both respects.
  host_.Inject({HostCall::kGetValue, kDFAttr_ColorComponentOrder.id});
  ASSERT_EQ(Negotiate(CO_Decode, k720p60, {.raster = RGT_HarbellCanonical}), CMR_Success);
  EXPECT_EQ(ColorBars().Compare(layout, Decode(frame_, layout).data(), kBarsTolerance), "");
}

TEST_F(Negotiation, AnAttributeKeptFromARefusedFormatAlsoDecidesThePitch) {
  ASSERT_EQ(Negotiate(CO_Decode, k720p60, {CT_USHORT_10_6}), CMR_Success);
  ASSERT_EQ(Negotiate(CO_Decode, k720p60, {.componentType = CT_UCHAR, .componentOrder = CCO_ARGB}),
            CMR_SetDataTypesFailed);
  // With the component type hidden, the codec falls back on the last one it read: CT_UCHAR from
  // the refused format, not CT_USHORT_10_6 from the accepted one.
  host_.Inject({HostCall::kGetValue, kDFAttr_ComponentType.id});
  ASSERT_EQ(Negotiate(CO_Decode, k720p60), CMR_Success);
  // The descriptor states no row bytes, so the pitch follows from the type that was kept. The
  // double size leaves room for wider rows, so that a wrong pitch shows in the comparison and not
  // as an overrun.
  Bytes roomy(2 * layout_.Size());
  ASSERT_EQ(Process(CO_Decode, Describe(frame_), Describe(roomy)), CMR_Success);
  EXPECT_EQ(ColorBars().Compare(layout_, roomy.data(), kBarsTolerance), "");
}

TEST_F(Negotiation, ACodecThatOutlivesAShutdownWaitsForTheNextStartup) {
  // The codec is still alive here and has to answer with errors until the module is started again.
  plugin_->Exports().shutdown();
  EXPECT_EQ(TryFrame(CO_Encode),
            Answer(CMR_NotInitialized, "DA100:Codec Encode Error -3\nEncode frame failed.\n"));
  EXPECT_EQ(Told(Negotiate(CO_Decode, k720p60)),
            Answer(CMR_NotInitialized,
                   "HDCodec:Codec not initialized\nTranslate Decode Parameters could not be done.\n"));
  plugin_->CreateCodec();  // starts the module as well as QEM2Startup does
  // Runs on the old codec_, not on the one just made, and negotiates afresh before it decodes.
  ExpectDecodesTo(frame_, layout_);
}

TEST_F(Negotiation, NoExceptionOfTheHostLeavesTheCodec) {
  host_.Inject({HostCall::kGetValue, kDFAttr_Resolution.id, MOX_S_OK, FaultEffect::kThrowBadAlloc});
  EXPECT_EQ(Negotiate(CO_Encode, k720p60), CMR_OutOfMemory);
  host_.Inject({HostCall::kGetValue, kBDAttr_Data.id, MOX_S_OK, FaultEffect::kThrow});
  // Told returns everything logged since the last look, so this also shows that the negotiation
  // that ran out of memory logged nothing.
  EXPECT_EQ(TryFrame(CO_Encode), Answer(CMR_OperationFailed, "Codec Operation failed\n"));
  host_.ClearFaults();
  // Neither exception cost the codec the encode configuration it had before.
  EXPECT_EQ(TryFrame(CO_Encode), success_);
}

}  // namespace
}  // namespace da100
