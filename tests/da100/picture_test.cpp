// Whether the right picture comes out, judged by the scene itself and by the reference decoder.
#include <algorithm>
#include <array>
#include <random>

#include "da100/engine_fixture.h"
#include "da100/reference_decoder.h"
#include "da100/segment_places.h"

namespace da100 {
namespace {

// In 8-bit codes and Cb Y Cr Y order.
std::vector<double> Interleave(const reference::Picture& picture) {
  // There are two bytes to a pixel, one of luma and one of chroma, hence twice the size of the
  // luma plane.
  std::vector<double> pixels(2 * picture.planes[0].size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Odd bytes are luma. Even ones alternate between planes 1 and 2, so byte 6 is Cr sample 1 and
    // byte 7 is luma sample 3. Dividing by 4 takes 10-bit codes to 8-bit ones and keeps the
    // fraction, so no rounding of the reference enters the comparison.
    pixels[i] = (i % 2 ? picture.planes[0][i / 2] : picture.planes[1 + i % 4 / 2][i / 4]) / 4;
  }
  return pixels;
}

// One standard to code, with the value for DV_PARAM_ENCODE_FLAG and the choice of the plain
// engine. The cases spread these settings over the standards instead of trying all combinations.
struct CodingCase {
  uint32_t standard;
  uint32_t pairPhase = 0;
  bool plain = false;
};

TEST(Picture, TheReferenceDecoderReadsOurFramesAndAgreesWithOurDecode) {
  for (const CodingCase& test : {CodingCase{2400}, {2401}, {2402, 0, true}, {2403, 1}}) {
    const HostFormat host{test.standard};
    SCOPED_TRACE(testing::Message() << host << (test.plain ? ", plain" : ""));
    const Bytes scene = Scene(host);
    TestEngine encoder(host, CO_Encode, test.plain);
    encoder->SetParameter(DV_PARAM_ENCODE_FLAG, test.pairPhase);
    const Bytes frame = encoder.Encode(scene);

    const reference::Picture picture = reference::Decode(frame.data());
    // Without enough blocks that overflow their own area, the passes that hand spare bits to other
    // blocks would go untested.
    EXPECT_GT(picture.spilledBlocks, 100);
    // Compares two truths: a 1080-line frame must have more than 100 field macroblocks, and a
    // 720-line frame must not.
    EXPECT_EQ(picture.fieldMacroblocks > 100, host.Lines() == 1080);
    const std::vector<double> expected = Interleave(picture);
    const Difference loss = Compare(scene, expected);
    EXPECT_GT(loss.psnr, 50);
    EXPECT_LT(loss.peak, 12);  // the range of the grain

    // Half a code of rounding to 8 bits, and the transform's error in 10-bit codes.
    const Bytes decoded = TestEngine(host, CO_Decode, test.plain).Decode(frame);
    // In 8-bit codes this allows 0.5 + 1.5 / 4 = 0.875 for the plain engine and 0.5 + 5.5 / 4 =
    // 1.875 for the other.
    EXPECT_LE(Compare(decoded, expected).peak, 0.5 + (test.plain ? 1.5 : 5.5) / 4);
  }
}

TEST(Picture, TheFullRasterShowsTheSameSceneAsTheCodedOne) {
  for (const CodingCase& test : {CodingCase{2400}, {2401}, {2403}, {2402, 0, true}}) {
    const HostFormat coded{test.standard};
    const HostFormat full{test.standard, RGT_SignalStandard};
    SCOPED_TRACE(full);
    const Bytes scene = Scene(full);
    // The full raster is used on the decoding side here and on the encoding side below. The encode
    // and decode of `narrowed` use different rasters, so a scaling error cannot be undone by an
    // opposite one on the way back.
    const Bytes widened = TestEngine(full, CO_Decode, test.plain).Decode(SceneFrame(test.standard));
    const Bytes narrowed =
        TestEngine(coded, CO_Decode).Decode(TestEngine(full, CO_Encode, test.plain).Encode(scene));
    // Only the grain differs.
    for (const Difference& difference : {Compare(widened, scene), Compare(narrowed, Scene(coded))}) {
      EXPECT_GT(difference.psnr, 44);
      EXPECT_LT(difference.peak, 20);
    }
  }
}

// One field of a picture, each sample the mean of those that it stands for.
std::vector<double> Reduce(const Bytes& pixels, const HostFormat& host) {
  // The enumerator serves as the divisor itself: this many full-size lines and samples go into one
  // reduced line or sample.
  const int scale = host.resolution;
  const size_t rowBytes = host.RowBytes();
  std::vector<double> reduced(host.PictureBytes());
  for (size_t i = 0; i < reduced.size(); ++i) {
    const size_t byte = i % rowBytes;
    const size_t step = byte % 2 ? 2 : 4;
    // Samples of one kind lie `step` bytes apart, so the index is scaled in whole steps and the
    // position within the step is kept. At half size, byte 6 is the Cr of the second pair: 6 / 4 *
    // 4 * 2 + 2 = 10, and the loop below averages bytes 10 and 14.
    const size_t first = byte / step * step * scale + byte % step;
    for (int line = host.fields == BFO_Field2Only; line < scale; line += 2) {
      const uint8_t* row = &pixels[(i / rowBytes * scale + line) * rowBytes * scale];
      // A field has scale / 2 lines among `scale`, so scale * scale / 2 samples are summed. At
      // quarter size that is 2 lines of 4 samples, each weighted 1/8.
      for (int k = 0; k < scale; ++k) reduced[i] += row[first + k * step] * 2.0 / (scale * scale);
    }
  }
  return reduced;
}

TEST(Picture, AReducedPictureIsTheWantedFieldScaledDown) {
  const HostFormat hosts[] = {
      {2400, RGT_NativeCompressed, BFO_Field1Only, RES_Half},
      {2400, RGT_SignalStandard, BFO_Field2Only, RES_Quarter},
      {2401, RGT_NativeCompressed, BFO_Field2Only, RES_Quarter},
      {2401, RGT_SignalStandard, BFO_Field2Only, RES_Half},
      {2402, RGT_SignalStandard, BFO_Field1Only, RES_Half},
      {2403, RGT_NativeCompressed, BFO_Field1Only, RES_Quarter},
  };
  for (const HostFormat& host : hosts) {
    // The expected picture starts from the full-size interleaved scene, so the decoder's own
    // scaling has no part in it.
    const std::vector<double> expected = Reduce(Scene({host.standard, host.raster}), host);
    for (const bool plain : {false, true}) {
      SCOPED_TRACE(testing::Message() << host << (plain ? ", plain" : ""));
      const Difference difference =
          Compare(TestEngine(host, CO_Decode, plain).Decode(SceneFrame(host.standard)), expected);
      EXPECT_GT(difference.psnr, 42);
      EXPECT_LT(difference.peak, 15);  // the fields differ by 30
    }
  }
}

TEST(Picture, RedIsConvertedForABT601Host) {
  // (250, 409, 960) in BT.709 is (326, 360, 960) in BT.601.
  const auto flat = [](const HostFormat& host, std::array<uint8_t, 4> pair) {
    Bytes pixels(host.PictureBytes());
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = pair[i % 4];
    return pixels;
  };
  const Bytes frame = TestEngine({}, CO_Encode).Encode(flat({}, {102, 63, 240, 63}));
  for (const DF_RasterGeometryType_t raster : {RGT_NativeCompressed, RGT_SignalStandard}) {
    for (const DF_Resolution_t resolution : {RES_Full, RES_Half}) {
      const HostFormat host{.raster = raster,
                            .fields = resolution == RES_Full ? BFO_Interleaved : BFO_Field1Only,
                            .resolution = resolution,
                            .colorSpace = CS_YCbCr601,
                            .order = CCO_YCbYCr};
      // The 10-bit codes 326, 360 and 960 become 81.5, 90 and 240 in 8 bits, now with luma first.
      // A tolerance of 1 covers rounding at both ends.
      EXPECT_LE(Compare(TestEngine(host, CO_Decode).Decode(frame), flat(host, {82, 90, 82, 240})).peak, 1)
          << host;
    }
  }
}

TEST(Picture, TheTentFilterBlendsTheChromaOfNeighbouringRgbPixels) {
  // Columns of grey and of blue. Without the filter a pair takes the chroma of its first pixel.
  const HostFormat rgb{.colorSpace = CS_RGB, .order = CCO_BGRA};
  // PictureBytes() counts two bytes a pixel, and BGRA needs four.
  Bytes pixels(2 * rgb.PictureBytes(), 100);
  // Byte 4 is the blue of the second pixel, so the odd columns turn blue and the first pixel of
  // each pair stays grey.
  for (size_t blue = 4; blue < pixels.size(); blue += 8) pixels[blue] = 220;

  TestEngine encoder(rgb, CO_Encode);
  TestEngine decoder({}, CO_Decode);
  constexpr size_t kSomeCb = 100 * 1920 + 400;
  EXPECT_NEAR(decoder.Decode(encoder.Encode(pixels))[kSomeCb], 128, 1);
  encoder->SetParameter(DV_PARAM_TENT_FILTER, 1);
  // The neighbours on both sides of a grey pixel are blue and together carry half the filter's
  // weight. Blue is 120 above grey and counts 0.5 in Cb, so 128 + 30 = 158 is expected.
  EXPECT_NEAR(decoder.Decode(encoder.Encode(pixels))[kSomeCb], 128 + 120 * 0.5 / 2, 2);
}

// An interleaved picture laid out anew, with `kUnused` in the padding and the gap.
constexpr uint8_t kUnused = 0xEE;

// Builds the buffer that a host with this field order, row pitch and gap would hold. `rowBytes`
// must not be less than the host's own row, and padding follows the last row too.
Bytes Arrange(const Bytes& pixels, const HostFormat& host, size_t rowBytes, size_t gap) {
  Bytes buffer;
  const auto append = [&](int firstLine, int step) {
    for (int line = firstLine; line < host.Lines(); line += step) {
      const uint8_t* row = &pixels[line * host.RowBytes()];
      buffer.insert(buffer.end(), row, row + host.RowBytes());
      buffer.resize(buffer.size() + rowBytes - host.RowBytes(), kUnused);
    }
  };
  // The comparison yields 1 when the second field leads or stands alone, which is the index of its
  // first line.
  const int firstLine = host.fields == BFO_Field2First || host.fields == BFO_Field2Only;
  append(firstLine, host.fields == BFO_Interleaved ? 1 : 2);
  if (host.fields == BFO_Field1First || host.fields == BFO_Field2First) {
    // The gap lies between two fields, so a single field gets none.
    buffer.resize(buffer.size() + gap, kUnused);
    append(1 - firstLine, 2);
  }
  return buffer;
}

TEST(Picture, EveryFieldOrderHoldsTheSameLinesAndLeavesPaddingAlone) {
  for (const HostFormat& interleaved : {HostFormat{2400}, HostFormat{2402, RGT_SignalStandard}}) {
    const Bytes scene = Scene(interleaved);
    const Bytes frame = TestEngine(interleaved, CO_Encode).Encode(scene);
    const Bytes decoded = TestEngine(interleaved, CO_Decode).Decode(frame);
    for (const auto fields :
         {BFO_Interleaved, BFO_Field1First, BFO_Field2First, BFO_Field1Only, BFO_Field2Only}) {
      const HostFormat host{interleaved.standard, interleaved.raster, fields};
      SCOPED_TRACE(host);
      const size_t rowBytes = host.RowBytes() + 48;
      TestEngine decoder(host, CO_Decode);
      EXPECT_EQ(decoder->SetDecodeRowBytes(rowBytes), DV_OK);
      EXPECT_EQ(decoder->SetDecodeFieldGap(3 * rowBytes), DV_OK);
      const Bytes expected = Arrange(decoded, host, rowBytes, 3 * rowBytes);
      // The buffer starts out filled with `kUnused`, as are the padding and gap of `expected`.
      // Equality therefore also shows that the decoder wrote nothing there.
      EXPECT_TRUE(decoder.Decode(frame, expected.size(), kUnused) == expected);

      // A single field does not hold all the lines needed to reproduce the frame.
      if (fields == BFO_Field1Only || fields == BFO_Field2Only) continue;
      TestEngine encoder(host, CO_Encode);
      // An odd pitch and gap put rows at unaligned addresses. The frame must still match, so
      // neither alignment nor the filler bytes may influence the encoder.
      encoder->SetEncodeRowBytes(host.RowBytes() + 3);
      encoder->SetEncodeFieldGap(5);
      EXPECT_TRUE(encoder.Encode(Arrange(scene, host, host.RowBytes() + 3, 5)) == frame);
    }
  }
}

TEST(Picture, DamageToASegmentChangesOnlyItsFiveMacroblocks) {
  for (const VideoStandard& standard : kVideoStandards) {
    const HostFormat host{standard.id};
    TestEngine decoder(host, CO_Decode);
    Bytes frame = SceneFrame(standard.id);
    const Bytes intact = decoder.Decode(frame);

    // Every seventh segment, so that all their neighbours in the frame stay whole.
    std::minstd_rand noise;
    std::vector<MacroblockPosition> hit;
    for (int segment = 0; segment < standard.Segments(); segment += 7) {
      // The generator goes in by reference so that its state moves on. A copy would write the same
      // bytes into every damaged segment.
      std::generate_n(&frame[standard.segmentOffsets[segment]], kSegmentBytes, std::ref(noise));
      const SegmentPlaces places = PlaceSegment(standard, segment, 0);
      // A spare segment has no place in the picture, so nothing is excused for it and damage to it
      // must leave the output unchanged.
      if (!IsSpare(places)) hit.insert(hit.end(), places.begin(), places.end());
    }

    Bytes repaired = decoder.Decode(frame);
    for (const MacroblockPosition& place : hit) {
      // A macroblock of the bottom row covers 32 pixels by 8 lines, others 16 by 16, at two bytes
      // a pixel.
      const int bytes = place.bottomRow ? 64 : 32, lines = place.bottomRow ? 8 : 16;
      const size_t first = place.y * host.RowBytes() + 2 * place.x;
      // The top line of each macroblock must differ, or the final comparison could pass with a
      // decoder that ignored the damage.
      EXPECT_FALSE(std::equal(&intact[first], &intact[first + bytes], &repaired[first]));
      for (size_t row = first; row < first + lines * host.RowBytes(); row += host.RowBytes()) {
        // Puts the intact pixels back over the expected damage, so that a difference left at the
        // end lies outside the five macroblocks.
        std::copy_n(&intact[row], bytes, &repaired[row]);
      }
    }
    EXPECT_TRUE(repaired == intact) << host;
  }
}

}  // namespace
}  // namespace da100
