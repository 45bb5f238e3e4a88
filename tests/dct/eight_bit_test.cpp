/*
 * Holds the 8-bit forward and inverse transforms, plain and SIMD, to an exact floating-point
 * transform, to recorded digests and to hand-worked values for single coefficients. The fixture's
 * helpers build and Init a new transform for each block, so no state passes from one call to the
 * next. Where the twins differ, in coefficient order, rounding or skipping, plain() picks the
 * expected value. The last two tests drive the SIMD classes directly with several blocks at once.
 */
#include "dct/dct_fixture.h"
#include "dct/dormant/dct8_factories.h"
#include "support/guarded_buffer.h"

namespace da100 {
namespace {

using Values = std::vector<int>;

class EightBitDCT : public TwinTest {
 protected:
  Block<int16_t> Inverse(const DCTInitParams& params, const Block<int16_t>& coeffs, uint8_t type = kBlockLuma,
                         bool fieldDCT = false) const {
    const auto dct = CreateInverseDCT8(context(), params.resolution);
    dct->Init(&params);
    return TransformOne(*dct, coeffs, type, fieldDCT);
  }

  Block<int16_t> Forward(int mode, bool zigZagOutput, const Block<int16_t>& samples) const {
    const DCTInitParams params = {.zigZagOutput = zigZagOutput, .blocksPerRow = 1};
    const auto dct = CreateForwardDCT8(context());
    dct->Init(&params);
    dct->SetMode(mode);
    return TransformOne(*dct, samples);
  }
};
INSTANTIATE_FOR_TWINS(EightBitDCT);

double To8Bits(double signedSample) { return std::clamp(signedSample + 128, 0.0, 255.0); }

TEST_P(EightBitDCT, ForwardKernelsAreWithinOneOfTheExactTransform) {
  for (const Block<int16_t>& samples : TestBlocks(128)) {
    const Block<double> exact = ExactCoefficients(samples);
    for (const int mode : {0, 1}) {
      const Block<int16_t> scanned = Forward(mode, true, samples);
      const Block<int16_t> unscanned = Forward(mode, false, samples);
      for (int p = 0; p < kBlockSize; ++p) {
        ASSERT_NEAR(scanned[kZigZagScan[p]], exact[p], 1);
        // Unscanned output has three orders. SIMD stays in scan order; plain mode 1 is natural;
        // plain mode 0 is transposed with the vertical frequency bit-reversed, so p = 1 lands on
        // element 8 and p = 8 on element 4.
        const int element = !plain() ? kZigZagScan[p] : mode == 1 ? p : p % 8 * 8 + BitReverse3(p / 8);
        ASSERT_EQ(unscanned[element], scanned[kZigZagScan[p]]);
      }
    }
  }
}

// At half the full swing, below which nothing wraps.
TEST_P(EightBitDCT, InverseIsCloseToTheExactTransform) {
  for (const Block<int16_t>& samples : TestBlocks(64)) {
    // The exact sums need natural order. The half-resolution call below leaves naturalOrder unset
    // and so needs the same coefficients bit-reversed.
    const Block<int16_t> coeffs = FromOrder(kZigZagScan, Forward(0, true, samples).data());
    const Block<int16_t> full =
        Inverse({.resolution = RES_Full, .naturalOrder = true, .clampShift = true}, coeffs);
    for (int p = 0; p < kBlockSize; ++p) {
      // Output is 64 times the 8-bit sample, so mid-grey is 64 * 128 = 8192.
      ASSERT_NEAR(full[p] / 64.0, To8Bits(ExactSample(coeffs, p % 8, p / 8)), 1);
    }

    for (const uint8_t type : {kBlockLuma, kBlockCb}) {
      const Block<int16_t> half =
          Inverse({.resolution = RES_Half}, ToOrder(kBitReverse64, coeffs), type, true);
      for (int n = 0; n < 32; ++n) {
        ASSERT_NEAR(half[HalfElement(n % 4, n / 4)] / 64.0,
                    To8Bits(ExactHalfSample(coeffs, n % 4, n / 4, type == kBlockLuma)),
                    type == kBlockLuma ? 3 : 2);
      }
    }
  }
}

// The inverse transforms wrap and saturate on the larger of these blocks.
TEST_P(EightBitDCT, KeepsItsExactResults) {
  std::mt19937 random(7);
  Digest forward, full, reduced;
  for (int n = 0; n < 1000; ++n) {
    forward.Add(Forward(n % 2, true, RandomBlock(random, 128)));
    // The shift count is n % 11, so the limit runs from 16 to 16 << 10 = 16384. Both blocks draw
    // on one generator, so swapping these statements would change the digests.
    const Block<int16_t> coeffs = RandomBlock(random, 16 << n % 11);
    full.Add(Inverse({.resolution = RES_Full}, coeffs));
    reduced.Add(Inverse({.resolution = n % 3 ? RES_Half : RES_Quarter}, coeffs, 1 + n % 2, true));
  }
  EXPECT_EQ(forward.value, 0x15bed3c0u);
  EXPECT_EQ(full.value, plain() ? 0x0922ed05u : 0x2e6517c5u);
  EXPECT_EQ(reduced.value, plain() ? 0x88386e43u : 0x5f1babd3u);
}

// Each way of saying that the lowest vertical frequency is 100.
TEST_P(EightBitDCT, InverseTakesEachInputModeInItsOwnOrderAndScale) {
  // Only the weights at 2, 4 and 8 matter here. Plain reads natural order: 20 * 5 = 100. SIMD
  // reads bit-reversed order, 25 * 4 = 100, and without clampShift divides by 16: 400 * 4 / 16 =
  // 100, or in scan order 800 * 2 / 16 = 100.
  const Block<uint16_t> weights = {1, 1, 2, 1, 4, 1, 1, 1, 5};
  for (const uint32_t resolution : {RES_Full, RES_Half}) {
    const Values expected = Read(Inverse({.resolution = resolution, .clampShift = true}, Only(4, 100)), 16);
    const auto weighted = [&](bool zigZagInput, bool clampShift, const Block<int16_t>& coeffs) {
      return Read(Inverse({.resolution = resolution,
                           .inputMode = DCTInputMode::kWeighted,
                           .lumaWeights = weights.data(),
                           .zigZagInput = zigZagInput,
                           .clampShift = clampShift},
                          coeffs),
                  16);
    };
    if (plain()) {
      EXPECT_EQ(weighted(false, false, Only(8, 20)), expected);
      EXPECT_EQ(Read(Inverse({.resolution = resolution, .inputMode = DCTInputMode{2}}, Flat(9)), 16, 1, 64),
                Values(16, 128));
    } else {
      EXPECT_EQ(weighted(false, true, Only(4, 25)), expected);
      EXPECT_EQ(weighted(false, false, Only(4, 400)), expected);
      EXPECT_EQ(weighted(true, false, Only(2, 800)), expected);
    }
  }
}

TEST_P(EightBitDCT, InverseRoundsOddLinesDownInBothOutputModes) {
  const Block<int16_t> dc = Only(0, 100);
  EXPECT_EQ(Read(Inverse({.resolution = RES_Full, .clampShift = true}, dc), 2, 8, 64), (Values{141, 140}));
  EXPECT_EQ(
      Read(Inverse({.resolution = RES_Full, .outputMode = DCTOutputMode::kSigned, .clampShift = true}, dc), 2,
           8, 1),
      (Values{13, 12}));

  DCTInitParams half = {.fieldOrder = BFO_Field2Only, .resolution = RES_Half};
  EXPECT_EQ(Inverse(half, dc)[0], 64 * (plain() ? 140 : 141));
  half.outputMode = DCTOutputMode::kSigned;
  // The 100 at element 0 is the coefficient itself, not a sample: signed luma of the second field
  // is not written there. SIMD still gives offset samples scaled by 64 at element 15, whatever the
  // output mode.
  EXPECT_EQ(Read(Inverse(half, dc, kBlockLuma), 2, 15, 1), (Values{100, plain() ? 12 : 64 * 141}));
  EXPECT_EQ(Read(Inverse(half, dc, kBlockCb), 2, 15, 1), Values(2, plain() ? 13 : 64 * 141));
}

TEST_P(EightBitDCT, OnlyTheSimdInverseControlsMismatchAndSkipsBlocks) {
  const DCTInitParams params = {.resolution = RES_Full, .mismatchControl = true, .clampShift = true};
  // Mismatch control changes the last coefficient when the sum is even. A DC of 4 means 128.5, so
  // that small change tips element 1 down to 128; the odd sum of 3 is left alone.
  EXPECT_EQ(Read(Inverse(params, Only(0, 4)), 2, 1, 64), (Values{129, plain() ? 129 : 128}));
  EXPECT_EQ(Inverse(params, Only(0, 3)), Flat(64 * 128));
  EXPECT_EQ(Inverse(params, Flat(0), kBlockSkipped), Flat(plain() ? 64 * 128 : 0));
}

TEST(EightBitSimdDCT, InverseTakesChromaBlocksThatAlternate) {
  const DCTInitParams params = {
      .resolution = RES_Full, .directPlanes = true, .lines = 16, .width = 16, .clampShift = true};
  const auto dct = CreateInverseDCT8(&kSimd, RES_Full);
  dct->Init(&params);
  const uint8_t types[] = {1, 1, 1, 1, 2, 3, 2, 3};
  std::array<Block<int16_t>, 8> coeffs;
  for (int16_t k = 0; k < 8; ++k) coeffs[k] = Only(0, 8 * k);
  const IDCTLayoutInfo layout;
  GuardedBuffer planes(sizeof coeffs);
  dct->Transform(coeffs[0].data(), planes.data(), 8, types, &layout);

  Values chroma;
  // A DC of 8 * k raises the sample by k, and planes hold 4 times the 8-bit value. Each chroma
  // plane is 8 by 16, two blocks deep, so blocks 4 and 6 share the first plane and 5 and 7 the
  // second.
  for (int k = 4; k < 8; ++k) chroma.push_back(planes.data<int16_t>()[k * kBlockSize] / 4 - 128);
  EXPECT_EQ(chroma, (Values{4, 6, 5, 7}));
}

TEST(EightBitSimdDCT, ForwardDividesByTheQuantizersOfEachBlockType) {
  Block<float> luma, chroma;
  luma.fill(16);
  chroma.fill(0.001f);
  chroma[1] = 0;
  const float* tables[] = {luma.data(), chroma.data()};
  uint8_t types[] = {kBlockLuma, kBlockCb};
  std::array blocks = {Flat(5), Flat(5), Flat(7), Flat(-1)};

  const auto dct = CreateForwardDCT8(&kSimd);
  EXPECT_EQ(dct->Transform(blocks[0].data(), blocks[0].data(), 2, types, tables),
            kStageOk);  // not ready: no effect
  const DCTInitParams params = {.blocksPerRow = 2};
  dct->Init(&params);
  dct->Transform(blocks[0].data(), blocks[0].data(), 2, types, tables);
  // Types go by column and repeat on the second row. A flat 5 has a DC of 40: 40 / 16 = 2.5 rounds
  // to the even 2, while 40 / 0.001 = 40000 saturates. On the next row 56 / 16 = 3.5 rounds to 4,
  // and -8 / 0.001 = -8000.
  EXPECT_EQ((Values{blocks[0][0], blocks[1][0], blocks[2][0], blocks[3][0]}),
            (Values{2, INT16_MAX, 4, -8000}));
  // Zero over a zero quantizer is not a number, and converts to INT16_MIN.
  EXPECT_EQ(blocks[1][1], INT16_MIN);
}

}  // namespace
}  // namespace da100
