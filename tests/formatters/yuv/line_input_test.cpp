/*
 * Reads painted host pictures through the input formatters and checks the three planes of 16-bit
 * samples that come out. A test paints a HostPicture, builds the formatter from the picture's
 * Info, lets Planes::Fill run it over a band of lines and compares pairs from Planes::At with
 * codes known in advance. The planes start out full of GuardedBuffer's fill byte, so samples that
 * were not written can be told apart. The value tests run the plain and the SIMD class on the same
 * picture, because the two round differently.
 */
#include <limits>

#include "formatters/yuv/host_picture.h"

namespace da100 {
namespace {

DA100_TEST_EVERY_FAMILY(InputLines);

// Multiplying by 0x101 repeats the fill byte in both halves of a sample, and the cast gives it the
// sign that At reads from an int16_t plane.
constexpr int kUnwritten = int16_t(GuardedBuffer::kFill * 0x101);

// The encoder's planes.
struct Planes {
  // Luma takes width * lines samples of two bytes and each chroma plane half as many, which makes
  // 4 * width * lines bytes with no slack. The members are declared as width, lines, buffer, so
  // both factors are set before the size is computed.
  Planes(int planeWidth, int planeLines) : width(planeWidth), lines(planeLines), buffer(4 * width * lines) {}

  // The default option asks for codes as they are; the tests that pass 2 or an empty record expect
  // values centred around zero.
  StageStatus Fill(CDCTInputFormatter& formatter, HostPicture& host, int firstLine, int endLine,
                   InputLineOptions options = {.keepUnsigned = 1}) {
    return formatter.FormatLines(host.data(), buffer.data<int16_t>(), firstLine, endLine, &options);
  }
  // `x` must be even. Cb starts after the whole luma plane and Cr another lines * width / 2
  // samples on, so `lines` has to match the height by which the formatter places its chroma.
  Pair At(int x, int y) const {
    const int16_t* luma = buffer.data<int16_t>() + y * width + x;
    const int16_t* cb = buffer.data<int16_t>() + lines * width + (y * width + x) / 2;
    return {luma[0], cb[0], luma[1], cb[lines * width / 2]};
  }

  int width, lines;
  GuardedBuffer buffer;
};

// Codes that every class reads exactly.
Pair ExactPair(DF_ComponentType_t type, int x, int y) {
  Pair pair = TaggedPair(x, y);
  // Eight bits keep only the upper part of a code, so 411 becomes 408, which the byte 102 holds
  // exactly.
  for (int& code : pair) code = type == CT_UCHAR ? code / 4 * 4 : code;
  return pair;
}

TEST_P(InputLines, FillExactlyTheirBand) {
  const Family family = GetParam();
  for (const int width : {2, 4, 8, 16, 46, 80, 96, 130}) {
    // The padding and the gap leave rows unaligned.
    for (const Shape shape : {Shape{width, 8, 1, CCO_YCbYCr}, Shape{width, 8, 4, CCO_CbYCrY, 4, 7},
                              Shape{width, 8, 8, CCO_YCbYCr, 12}}) {
      HostPicture host(family.type, shape);
      // One step up, so that the SIMD 2.14 class, which truncates, reads the same codes.
      const int bias = family.type == CT_USHORT_2_14 ? 8 : 0;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < width; x += 2) {
          Pair words = ExactPair(family.type, x, y);
          for (int& word : words) word = word * 64 + bias;
          host.PutWords(x, y, words);
        }
      }
      Planes planes(width, 8);
      ASSERT_EQ(planes.Fill(*family.Input(host.Info()), host, 2, 7), kStageOk);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < width; x += 2) {
          const Pair unwritten{kUnwritten, kUnwritten, kUnwritten, kUnwritten};
          ASSERT_EQ(planes.At(x, y), y >= 2 && y < 6 ? ExactPair(family.type, x, y) : unwritten)
              << "width " << width << ", order " << shape.fieldOrder << " at " << x << ", " << y;
        }
      }
    }
  }
}

TEST_P(InputLines, AreClippedAndCentred) {
  const Family family = GetParam();
  HostPicture host(family.type, {16, 2});
  host.Paint(Flat({0, 1023, 1023, 0}));
  FormatterInfo_t info = host.Info();
  Planes planes(16, 2);
  planes.Fill(*family.Input(info), host, 0, 2, {.keepUnsigned = 2});
  // The clip to 4..1019 comes before the centring: 0 becomes 4 and then 4 - 512 = -508, and 1023
  // becomes 1019 and then 507.
  EXPECT_EQ(planes.At(0, 1), (Pair{-508, 507, 507, -508}));

  info.bitDepth = 8;
  info.clipLimits = {.lumaMax = 235, .lumaMin = 16, .chromaMax = 255, .chromaMin = 0};
  host.Paint(Flat({0, 403, 1023, 597}));
  planes.Fill(*family.Input(info), host, 0, 2, {});
  // In 8 bits a code is divided by four and rounded, 403 / 4 = 100.75 to 101 and 597 / 4 = 149.25
  // to 149, and the centre is 128. Only luma meets its limits here.
  EXPECT_EQ(planes.At(0, 1), (Pair{16 - 128, 101 - 128, 235 - 128, 149 - 128}));
}

TEST(InputValues, RoundInThePlainClassesAndTruncateInTheSimdOnes) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const struct {
    DF_ComponentType_t type;
    HostPicture::Elements elements;
    Pair plain, simd;
  } kCases[] = {
      {CT_USHORT_10_6, {4128, 4127, 65535, 0}, {65, 64, 1019, 4}, {64, 64, 1019, 4}},
      {CT_USHORT_2_14, {0, -8192, 16384, 8192}, {64, 64, 940, 960}, {64, 64, 940, 960}},
      {CT_USHORT_2_14, {200, -1, -32768, 7826}, {75, 512, 4, 940}, {74, 511, 4, 939}},
      {CT_USHORT_2_14, {32767, -32768, 17853, 32767}, {1019, 4, 1019, 1019}, {1019, 4, 1018, 1019}},
      {CT_FLOAT, {0.001, -0.5, 1, 0.5}, {65, 64, 940, 960}, {64, 64, 940, 960}},
      {CT_FLOAT, {std::nan(""), kInfinity, 1e10, -kInfinity}, {4, 1019, 1019, 4}, {4, 1019, 1019, 4}},
  };
  for (const auto& test : kCases) {
    HostPicture host(test.type, {2, 2});
    host.Put(0, 0, test.elements);
    for (const bool simd : {kPlain, kSimd}) {
      Planes planes(2, 2);
      planes.Fill(*Family{test.type, simd}.Input(host.Info()), host, 0, 2);
      EXPECT_EQ(planes.At(0, 0), simd ? test.simd : test.plain) << test.type << " " << simd;
    }
  }
}

TEST(InputValues, Of2Point14FollowTheirScaleForEveryWord) {
  HostPicture host(CT_USHORT_2_14, {512, 256});
  // 256 pairs in each of 256 lines make 65536 values, one for each word from -32768 at the top
  // left to 32767 at the bottom right.
  const auto value = [](int x, int y) { return y * 256 + x / 2 - 32768.0; };
  for (int i = 0; i < 512 * 256; i += 2) {
    const double v = value(i % 512, i / 512);
    host.Put(i % 512, i / 512, {v, v, v, v});
  }
  for (const bool simd : {kPlain, kSimd}) {
    Planes planes(512, 256);
    planes.Fill(*Family{CT_USHORT_2_14, simd}.Input(host.Info()), host, 0, 256);
    // Half of a word's step rounds the word, and half a code rounds the code.
    const auto code = [&](double exact) {
      return int(std::clamp(exact + 1 / 128.0 + (simd ? 0 : 0.5), 4.0, 1019.0));
    };
    for (int i = 0; i < 512 * 256; i += 2) {
      const double v = value(i % 512, i / 512);
      const int luma = code(64 + 876 * v / 16384), chroma = code(512 + 896 * v / 16384);
      ASSERT_EQ(planes.At(i % 512, i / 512), (Pair{luma, chroma, luma, chroma})) << v;
    }
  }
}

TEST(InputValues, Of8Plus2ComeFromTheNamedPlanesWhenTheFieldsAreNotApart) {
  for (const bool simd : {kPlain, kSimd}) {
    HostPicture host(CT_10Bit_2_8, {16, 4}), elsewhere(CT_10Bit_2_8, {16, 4});
    host.Paint(TaggedPair);
    FormatterInfo_t info = host.Info();
    info.fieldOrder = BFO_Field2First;
    info.fieldsApart = false;
    const auto formatter = Family{CT_10Bit_2_8, simd}.Input(info);
    Planes planes(16, 4);
    EXPECT_EQ(planes.Fill(*formatter, elsewhere, 0, 4), kStageNullArgument);
    // The base pointer still leads to `elsewhere`, which holds only fill, so the tagged codes can
    // come only from the planes of `host` named in the options.
    planes.Fill(*formatter, elsewhere, 0, 4, {1, host.Placement().lowBitsLine, host.Placement().mainLine});
    EXPECT_EQ(planes.At(14, 3), TaggedPair(14, 3));
  }
}

TEST_P(InputLines, LeaveRoomForMissingRowsExceptInThePlain8Plus2Class) {
  const Family family = GetParam();
  HostPicture host(family.type, {16, 2});
  host.Paint(Flat({64, 64, 940, 960}));
  FormatterInfo_t info = host.Info();
  info.firstRowOffset = 2;
  // Chroma starts after 2 + 2 = 4 luma lines although only two are read. The plain 8+2 class puts
  // it right after its two lines, and At finds it only if the planes have that height.
  Planes planes(16, family.type == CT_10Bit_2_8 && !family.simd ? 2 : 4);
  EXPECT_EQ(planes.Fill(*family.Input(info), host, 0, 2), kStageOk);
  EXPECT_EQ(planes.At(14, 1), (Pair{64, 64, 940, 960}));
}

TEST_P(InputLines, AreRefusedWithoutAWrite) {
  const Family family = GetParam();
  HostPicture host(family.type, {16, 2});
  Planes planes(16, 2);
  // Ready expects Init to accept each changed record, so the refusal has to come from FormatLines.
  const auto status = [&](auto change) {
    FormatterInfo_t info = host.Info();
    change(info);
    return planes.Fill(*family.Input(info), host, 0, 2);
  };
  EXPECT_EQ(status([](auto& info) { info.fieldOrder = BFO_Field1Only; }), kStageBadLayout);
  EXPECT_EQ(status([](auto& info) { info.chromaStructure = kChroma420Lines; }), kStageBadChroma);
  EXPECT_EQ(status([](auto& info) { info.planarSampleBytes = 3; }), kStageBadSampleSize);
  EXPECT_EQ(planes.Fill(*CreateInputFormatter(family.Context(false), family.type, CS_YCbCr601), host, 0, 2),
            kStageNotReady);
  EXPECT_EQ(family.Input(host.Info())->FormatLines(host.data(), planes.buffer.data<int16_t>(), 0, 2, nullptr),
            kStageNullArgument);
  EXPECT_TRUE(planes.buffer.Untouched());
}

}  // namespace
}  // namespace da100
