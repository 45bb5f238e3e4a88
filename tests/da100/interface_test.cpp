// The engine's life cycle, its settings and its refusals.
#include <string>

#include "da100/engine_fixture.h"
#include "support/guarded_buffer.h"

namespace da100 {
namespace {

const HostFormat k720p60;

// Expects the frame to be refused with nothing written.
void ExpectDecodeRefused(IVelmorCodecInterface& codec, const Bytes& frame, DVCode code, size_t misalign = 0) {
  // The size is that of the 720p60 picture whatever the engine is set to, which is enough because
  // a refused frame writes nothing.
  GuardedBuffer pixels(k720p60.PictureBytes());
  EXPECT_EQ(codec.DecodeFrame(frame.data(), pixels.data() + misalign), code);
  EXPECT_EQ(codec.GetLastError(), code);
  EXPECT_TRUE(pixels.Untouched());
}

void ExpectEncodeRefused(IVelmorCodecInterface& codec, DVCode code, size_t misalign = 0) {
  // Far smaller than a picture: the engine has to refuse before it reads the pixels, or it would
  // run past the end.
  const Bytes pixels(64);
  GuardedBuffer frame(k720p60.FrameBytes());
  EXPECT_EQ(codec.EncodeFrame(frame.data(), pixels.data() + misalign), code);
  EXPECT_EQ(codec.GetLastError(), code);
  EXPECT_TRUE(frame.Untouched());
}

uint32_t Parameter(const IVelmorCodecInterface& codec, DVParameter code) {
  // Neither 0 nor 1, so a call that leaves the value unset cannot pass for a flag.
  uint32_t value = 99;
  EXPECT_EQ(codec.GetParameter(code, &value), DV_OK);
  return value;
}

// One shutdown stops the library however many engines have started it. The frame is fetched first
// because making it would start the library again.
TEST(Engine, WorksOnlyBetweenStartUpAndShutDownAndOutlivesBoth) {
  const Bytes& frame = SceneFrame(2402);
  TestEngine engine(k720p60, CO_Decode);
  const Bytes pixels = engine.Decode(frame);

  DVCodecShutdown();
  EXPECT_EQ(CreateVelmorDVCodec(), nullptr);
  ExpectDecodeRefused(*engine, frame, DV_ERR_NOT_INITIALIZED);
  ExpectEncodeRefused(*engine, DV_ERR_NOT_INITIALIZED);

  ASSERT_EQ(DVCodecStartup(), DV_OK);
  // The old engine decodes again without a new Configure, so its settings outlive the shutdown.
  // The fresh one below is refused even while the library runs, because it was never configured.
  EXPECT_TRUE(engine.Decode(frame) == pixels);

  const std::unique_ptr<IVelmorCodecInterface> fresh = CreateVelmorDVCodec();
  ASSERT_NE(fresh, nullptr);
  ExpectDecodeRefused(*fresh, frame, DV_ERR_NOT_INITIALIZED);
  DVCodecShutdown();
  EXPECT_EQ(Configure(*fresh, k720p60, CO_Decode), DV_ERR_NOT_INITIALIZED);
}

// A failed Configure also discards the working setup before it, so both directions answer that
// nothing is initialized. The good format is restored after each case, so that every case starts
// from a working engine.
TEST(Engine, RefusesAFormatThatCannotWorkAndThenFramesUntilOneCan) {
  const struct {
    HostFormat host;
    CodecOperation_t operation;
    DVCode code = DV_ERR_NOT_SUPPORTED;
  } cases[] = {
      {{.resolution = RES_Half}, CO_Encode},
      {{.fields = BFO_Field2Only}, CO_Encode},
      {{.order = CCO_YCbCr3A}, CO_Encode},
      {{.order = CCO_YCbCr4B}, CO_Encode},
      {{.colorSpace = CS_RGB, .order = CCO_BGR}, CO_Encode},
      {{.fields = BFO_Field1Only, .resolution = RES_Half, .type = CT_USHORT_10_6}, CO_Decode},
      {{.fields = BFO_Field1Only, .resolution = RES_Quarter, .colorSpace = CS_RGB, .order = CCO_ARGB},
       CO_Decode},
      {{.fields = BFO_Field1Only, .type = CT_10Bit_2_8}, CO_Decode},
      {{.order = CCO_ARGB}, CO_Decode},
      {{.colorSpace = CS_RGB, .order = CCO_CbYCrY}, CO_Decode},
      // No formatter: its factory answers as it does when memory runs out.
      {{.type = CT_SHORT}, CO_Decode, DV_ERR_MEMORY_ALLOCATION},
      {{.type = CT_UCHAR_10BitIn}, CO_Encode, DV_ERR_MEMORY_ALLOCATION},
  };
  TestEngine engine(k720p60, CO_Decode);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.host);
    EXPECT_EQ(Configure(*engine, test.host, test.operation), test.code);
    ExpectDecodeRefused(*engine, SceneFrame(2402), DV_ERR_NOT_INITIALIZED);
    ExpectEncodeRefused(*engine, DV_ERR_NOT_INITIALIZED);
    EXPECT_EQ(Configure(*engine, k720p60, CO_Decode), DV_OK);
  }
  engine.Decode(SceneFrame(2402));
}

// Here Configure succeeds, as the TestEngine constructor expects, and the refusal comes with each
// frame as "not supported" rather than "not initialized".
TEST(Engine, LeavesAnUnknownRasterToTheComponentButRunsNoFrameOnIt) {
  const HostFormat hosts[] = {{.resolution = RES_Half},
                              {.fields = DF_BufferFieldOrder_t{3}},
                              {.fields = BFO_Field1Only, .resolution = DF_Resolution_t{8}}};
  for (const HostFormat& host : hosts) {
    TestEngine engine(host, CO_Decode);
    ExpectDecodeRefused(*engine, SceneFrame(2402), DV_ERR_NOT_SUPPORTED);
    ExpectEncodeRefused(*engine, DV_ERR_NOT_SUPPORTED);
  }
}

TEST(Engine, AnUnknownIdOrGeometryKeepsThePreviousOne) {
  TestEngine engine(k720p60, CO_Decode);
  const Bytes pixels = engine.Decode(SceneFrame(2402));
  // The wrapper still sizes its buffer for the 720p60 host, so the decode below fits only if both
  // the standard and the raster were kept.
  EXPECT_EQ(Configure(*engine, {.standard = 7, .raster = RGT_HarbellCanonical}, CO_Decode), DV_OK);
  EXPECT_TRUE(engine.Decode(SceneFrame(2402)) == pixels);
}

// Frame sizes differ too: the 240'000 bytes of a 2402 frame also go to an engine set for 576'000,
// so the mismatch must be found before the engine reads past the shorter frame.
TEST(Engine, RefusesAFrameOfAnotherStandard) {
  for (uint32_t configured = 2400; configured <= 2403; ++configured) {
    TestEngine engine({configured}, CO_Decode);
    for (uint32_t written = 2400; written <= 2403; ++written) {
      if (written == configured) continue;
      SCOPED_TRACE(testing::Message() << written << " read as " << configured);
      ExpectDecodeRefused(
          *engine, SceneFrame(written),
          written == 2403 && configured == 2402 ? DV_ERR_CHANNEL_NUMBER : DV_ERR_VIDEO_STANDARD);
    }
  }

  TestEngine engine(k720p60, CO_Decode);
  // A copy, because the cached frame is shared with the other tests.
  Bytes frame = SceneFrame(2402);
  // A change here is tolerated, while the one below, in the second byte of the second half of the
  // frame, is refused.
  frame[451] = 0x12;
  engine.Decode(frame);
  frame[120'001] = 0x0B;
  ExpectDecodeRefused(*engine, frame, DV_ERR_CHANNEL_NUMBER);
}

TEST(Engine, DecodeRefusesABadBufferAndKeepsTheLastGoodPitch) {
  TestEngine engine(k720p60, CO_Decode);
  ExpectDecodeRefused(*engine, SceneFrame(2402), DV_ERR_OUTPUT_UNALIGNED, 8);

  // A gap of 48 passes while no row length is set. Once rows are 1920 bytes, 1936 is refused
  // although it is a multiple of 16, and 3840, two whole rows, is accepted.
  EXPECT_EQ(engine->SetDecodeFieldGap(48), DV_OK);
  EXPECT_EQ(engine->SetDecodeRowBytes(1920), DV_OK);
  // 1928 is not a multiple of 16, 1904 is one but is shorter than the 1920 bytes a line uses, and
  // the last is negative.
  for (const int32_t rowBytes : {1928, 1904, -1920}) {
    EXPECT_EQ(engine->SetDecodeRowBytes(rowBytes), DV_ERR_ROW_BYTES) << rowBytes;
  }
  EXPECT_EQ(engine->SetDecodeFieldGap(3840), DV_OK);
  for (const int32_t gap : {8, 1936, -1920}) {
    EXPECT_EQ(engine->SetDecodeFieldGap(gap), DV_ERR_INTER_FIELD_GAP) << gap;
  }
  EXPECT_EQ(engine->GetDecodeRowBytes(), 1920u);
  EXPECT_EQ(engine->GetDecodeFieldGap(), 3840u);
  engine.Decode(SceneFrame(2402));
  // A successful frame clears the error that earlier refusals left behind.
  EXPECT_EQ(engine->GetLastError(), DV_OK);

  // The pitch survives Configure. A line now needs 2 * 1280 = 2560 bytes, so the stored 1920 is
  // too short, but this is reported only when a frame arrives.
  EXPECT_EQ(Configure(*engine, {.raster = RGT_SignalStandard}, CO_Decode), DV_OK);
  ExpectDecodeRefused(*engine, SceneFrame(2402), DV_ERR_ROW_BYTES);
}

TEST(Engine, EncodeRefusesABadBufferAndOnlyASuccessFlipsThePairPhase) {
  TestEngine engine(k720p60, CO_Encode);
  const Bytes scene = Scene(k720p60);
  EXPECT_EQ(engine.Encode(scene)[1], 0x07);

  ExpectEncodeRefused(*engine, DV_ERR_INPUT_UNALIGNED, 4);
  for (const int32_t rowBytes : {1919, -1920}) {
    // Unlike the decode setters, the encode setters accept any of these values, and the check
    // waits for the frame. Zero brings back the default.
    EXPECT_EQ(engine->SetEncodeRowBytes(rowBytes), DV_OK);
    ExpectEncodeRefused(*engine, DV_ERR_ROW_BYTES);
  }
  engine->SetEncodeRowBytes(0);
  EXPECT_EQ(engine->SetEncodeFieldGap(-16), DV_OK);
  ExpectEncodeRefused(*engine, DV_ERR_INTER_FIELD_GAP);
  engine->SetEncodeFieldGap(0);

  // The first success set the flag to 1 and the refusals since then left it there. The next
  // success writes the other header byte and returns it to 0.
  EXPECT_EQ(Parameter(*engine, DV_PARAM_ENCODE_FLAG), 1u);
  EXPECT_EQ(engine.Encode(scene)[1], 0x03);
  EXPECT_EQ(Parameter(*engine, DV_PARAM_ENCODE_FLAG), 0u);

  TestEngine interlaced({2401}, CO_Encode);
  interlaced->SetParameter(DV_PARAM_ENCODE_FLAG, 1);
  // The shared frame was encoded with the flag at 0, so equality shows that the flag changes
  // nothing for this interlaced standard; nor does a success flip it.
  EXPECT_TRUE(interlaced.Encode(Scene({2401})) == SceneFrame(2401));
  EXPECT_EQ(Parameter(*interlaced, DV_PARAM_ENCODE_FLAG), 1u);
}

TEST(Engine, ParametersTakeZeroAndOne) {
  VelmorDVCodec codec({});
  EXPECT_EQ(codec.SetParameter(DV_PARAM_TENT_FILTER, 1), DV_OK);
  EXPECT_EQ(codec.SetParameter(DV_PARAM_TENT_FILTER, 2), DV_ERR_TENT_FILTER_FLAG);
  EXPECT_EQ(codec.SetParameter(DV_PARAM_ENCODE_FLAG, 2), DV_ERR_ENCODE_FLAG);
  EXPECT_EQ(Parameter(codec, DV_PARAM_TENT_FILTER), 1u);
  EXPECT_EQ(Parameter(codec, DV_PARAM_ENCODE_FLAG), 0u);

  uint32_t value = 99;
  EXPECT_EQ(codec.SetParameter(2, 0), DV_ERR_PARAMETER_CODE);
  EXPECT_EQ(codec.GetParameter(2, &value), DV_ERR_PARAMETER_CODE);
  EXPECT_EQ(value, 99u);
  // An unknown parameter code is returned to the caller but not recorded, so the last error is
  // still the one from the refused flag.
  EXPECT_EQ(codec.GetLastError(), DV_ERR_ENCODE_FLAG);
}

TEST(Engine, ErrorTextsAreCopiedAsPaddedBytes) {
  const VelmorDVCodec codec({});
  const auto text = [&](int32_t code, int32_t length) {
    std::string buffer(120, '#');
    EXPECT_EQ(codec.GetErrorString(code, buffer.data(), length), buffer.data());
    // The buffer starts full of '#', so what comes before the first one is exactly what was
    // written, including zero bytes.
    return buffer.substr(0, buffer.find('#'));
  };
  // At most 100 bytes are copied even when the caller offers 500: 22 characters and 78 zeros.
  EXPECT_EQ(text(DV_OK, 500), "DV Opertion Successful" + std::string(78, '\0'));
  // A shorter length cuts the text with no terminating zero: these are exactly 20 characters.
  EXPECT_EQ(text(DV_ERR_LOCK_BUFFER, 20), "DV Error: ERROR LOCK");
  EXPECT_EQ(text(DV_ERR_ROW_BYTES, -1), "");
  // INT32_MIN matters because it cannot be negated without overflow, should the code be turned
  // into an index that way.
  for (const int32_t code : {1, -23, INT32_MIN}) EXPECT_EQ(text(code, 21), "DV Error: Unspecified");
  EXPECT_EQ(codec.GetErrorString(DV_OK, nullptr, 100), nullptr);
}

TEST(Engine, OperationsThatTheComponentDoesNotUse) {
  VelmorDVCodec codec({});
  codec.Reserved14();
  EXPECT_EQ(codec.NotSupported17(), DV_ERR_NOT_SUPPORTED);
  EXPECT_EQ(codec.Reserved18(), 3);
  EXPECT_EQ(codec.Reserved19(), 3);
  EXPECT_EQ(codec.SetNativeFlag(2), DV_ERR_NATIVE_FLAG);
  EXPECT_EQ(codec.SetVideoStandard(2403), DV_OK);
  EXPECT_EQ(codec.SetVideoStandard(2404), DV_ERR_VIDEO_STANDARD);
  EXPECT_EQ(codec.GetVideoStandard(), 2403u);

  ASSERT_EQ(DVCodecStartup(), DV_OK);
  DA100FrameEngine engine({});
  engine.SetVideoStandard(2402);
  // This check answers success even for a frame of the wrong standard; the mismatch appears only
  // in the last error.
  EXPECT_EQ(engine.CheckVideoStandard(SceneFrame(2401).data()), DV_OK);
  EXPECT_EQ(engine.GetLastError(), DV_ERR_VIDEO_STANDARD);

  engine.SetNativeFlag(1);
  // This overload takes no compression id, so the standard set above is the one in effect.
  EXPECT_EQ(engine.Configure(k720p60.Desc(), CO_Decode), DV_OK);
  Bytes pixels(k720p60.PictureBytes());
  engine.ReleasePipeline();
  EXPECT_EQ(engine.DecodeFrame(SceneFrame(2402).data(), pixels.data()), DV_ERR_NOT_INITIALIZED);
  // Releasing the pipeline keeps the configuration, so Initialize can rebuild it without another
  // Configure.
  EXPECT_EQ(engine.Initialize(), DV_OK);
  EXPECT_EQ(engine.DecodeFrame(SceneFrame(2402).data(), pixels.data()), DV_OK);
}

}  // namespace
}  // namespace da100
