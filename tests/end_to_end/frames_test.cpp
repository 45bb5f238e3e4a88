// What the walk of the offered formats leaves out.
#include "end_to_end/plugin_test.h"

namespace da100 {
namespace {

using Frames = PluginTest;

// The lift sets the second field apart from the first, so that taking one for the other can show
// in the comparison.
constexpr ColorBars kTwoFields{.secondFieldLift = 0.2};

TEST_F(Frames, AnEncodeStatesTheFramesSize) {
  for (const TestStandard& standard : kTestStandards) {
    ASSERT_EQ(Negotiate(CO_Encode, standard), CMR_Success);
    Bytes pixels(HostLayout(standard, {}).Size());
    // Has to be at least as large as each standard's frame, or the subspan below would start past
    // its end. The fill makes a write behind the frame visible.
    Bytes roomy(600'000, GuardedBuffer::kFill);
    const auto frame = Describe(roomy);
    ASSERT_EQ(Process(CO_Encode, frame, Describe(pixels)), CMR_Success);
    EXPECT_EQ(frame->GetValueOr(kBDAttr_CompressedFrameSize), standard.frameBytes);
    EXPECT_EQ(frame->GetValueOr(kBDAttr_CompressedDataSize), standard.frameBytes);
    // The fallback of 1 keeps an attribute that was never written from passing as a cleared one.
    EXPECT_EQ(frame->GetValueOr(kBDAttr_ClearedOnEncode1, 1), 0u);
    EXPECT_EQ(frame->GetValueOr(kBDAttr_ClearedOnEncode2, 1), 0u);
    EXPECT_TRUE(GuardedBuffer::IsFill(std::span(roomy).subspan(standard.frameBytes)));
  }
}

TEST_F(Frames, AOneFieldBufferGetsItsField) {
  Bytes interlaced = FrameOf(k1080i50, kTwoFields);
  Bytes progressive = FrameOf(k720p60, kTwoFields);
  for (const auto raster : {RGT_SignalStandard, RGT_NativeCompressed}) {
    for (PixelFormat format :
         {PixelFormat{}, PixelFormat{CT_V210}, PixelFormat{CT_SHORT, CS_RGB, CCO_BGRA}}) {
      format.raster = raster;
      // V210 asks for the first field and the other two types for the second, so both are covered
      // without running each type twice. The progressive frame below splits its odd and even lines
      // the same way.
      format.fieldOrder = format.componentType == CT_V210 ? BFO_Field1Only : BFO_Field2Only;
      ExpectDecodesTo(interlaced, {k1080i50, format}, kTwoFields);
      format.fieldOrder = format.componentType == CT_V210 ? BFO_OddLinesOnly : BFO_EvenLinesOnly;
      ExpectDecodesTo(progressive, {k720p60, format}, kTwoFields);
    }
  }
}

TEST_F(Frames, FloatSamplesPassThoughNoPairOffersThem) {
  for (const auto raster : {RGT_SignalStandard, RGT_NativeCompressed}) {
    const HostLayout layout(k720p50, {CT_FLOAT, CS_YCbCr709, CCO_YCbYCr, raster, RES_Full, BFO_OddLinesFirst},
                            32, 1);
    Bytes frame = NegotiateAndEncode(layout, kTwoFields);
    // Decoding to the default format first catches an error that the float encode and the float
    // decode might share and so cancel out.
    ExpectDecodesTo(frame, {k720p50, {}}, kTwoFields);
    ExpectDecodesTo(frame, layout, kTwoFields);
  }
}

TEST_F(Frames, RowBytesOfZeroMeanPackedRows) {
  Bytes frame = FrameOf(k1080i60);
  const auto wider = FindCompressedFormat(*codec_, k1080i50.id);
  const auto complete = FindCompressedFormat(*codec_, k1080i60.id);
  const auto withoutCodedWidth = host_.MakeCompressedFormat(k1080i60.id, SS_1080i);
  const PixelFormat formats[] = {
      {CT_V210},
      {.componentType = CT_V210, .raster = RGT_NativeCompressed},
      {.componentType = CT_10Bit_2_8, .raster = RGT_NativeCompressed, .fieldOrder = BFO_Field2First},
      {.raster = RGT_NativeCompressed, .resolution = RES_Quarter},
  };
  for (const PixelFormat& format : formats) {
    for (IDataFormat* compressed : {complete.Get(), withoutCodedWidth.Get()}) {
      const HostLayout layout(k1080i60, format);
      const auto uncompressed = host_.MakeUncompressedFormat(SS_1080i, format);
      // Negotiated only for what it leaves behind: if the next negotiation, above all the one
      // whose format lacks a coded width, picked up old values, the rows would come out wrong.
      ASSERT_EQ(Negotiate(CO_Decode, wider.Get(), uncompressed.Get()), CMR_Success);
      ASSERT_EQ(Negotiate(CO_Decode, compressed, uncompressed.Get()), CMR_Success);
      GuardedBuffer pixels(layout.Size());
      // This overload is given no row bytes, unlike the fixture's, which states the layout's own.
      // The codec has to work out the pitch by itself, and the comparison uses the packed layout.
      ASSERT_EQ(Process(CO_Decode, Describe(frame), host_.Describe(pixels.data(), pixels.size())),
                CMR_Success);
      EXPECT_EQ(ColorBars().Compare(layout, pixels.data(), kBarsTolerance), "") << layout;
    }
  }
}

TEST_F(Frames, TheGeometryMayChangeFromFrameToFrame) {
  const PixelFormat format{.fieldOrder = BFO_EvenLinesFirst};
  const HostLayout wide(k720p60, format, 2560, 1);
  const HostLayout narrow(k720p60, format, 0, 1);  // its gap is no multiple of the wide rows
  Bytes frame = NegotiateAndEncode(wide, kTwoFields);
  // Without this the second encode in a row would produce the other channel pair of a 720-line
  // frame, and the two frames could not be equal.
  codec_->SetValue(kCodecProp_EncodeFlag, 0);
  EXPECT_EQ(Encode({k720p60, format, 6, 3}, kTwoFields), frame);  // an encode takes any pitch

  ExpectDecodesTo(frame, wide, kTwoFields);
  // Decode does not negotiate, so the codec is still set up by the call for the wide layout. The
  // new row bytes and gap reach it only through the buffer descriptor.
  EXPECT_EQ(kTwoFields.Compare(narrow, Decode(frame, narrow).data(), kBarsTolerance), "");
}

}  // namespace
}  // namespace da100
