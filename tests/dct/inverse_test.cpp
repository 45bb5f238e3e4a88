// The arithmetic of the 10-bit inverse transforms, one block at a time.
#include "dct/dct_fixture.h"
#include "support/guarded_buffer.h"

namespace da100 {
namespace {

using Values = std::vector<int>;

// Like a standard's weights, these start 128, 16, 16 in scan order; they are not symmetric.
constexpr Block<uint16_t> MakeWeights(int slope) {
  // The p / 16 term breaks the symmetry: element 2 gets 16 but element 16 gets 17, so a transposed
  // table shows up as wrong samples.
  Block<uint16_t> weights{128};
  for (int p = 1; p < kBlockSize; ++p) {
    weights[p] = static_cast<uint16_t>(16 + slope * (p / 8) * (p % 8) + p / 16);
  }
  return weights;
}

constexpr Block<uint16_t> kWeights[] = {MakeWeights(1), MakeWeights(3)};  // luma, chroma
constexpr Block<uint16_t> kScanWeights[] = {ToOrder(kZigZagScan, kWeights[0]),
                                            ToOrder(kZigZagScan, kWeights[1])};

// A block as a decoder gets it, and the orthonormal coefficients that it stands for.
struct Coded {
  Coded(const Block<int16_t>& samples, uint8_t type) {
    const Block<double> exact = ExactCoefficients(samples);
    for (int p = 0; p < kBlockSize; ++p) {
      const double step = kWeights[type != kBlockLuma][p] / 8.0;
      // The cast drops the fraction, and meant is rebuilt from what is left, so this loss does not
      // count against the transform. With weight 17 the step is 2.125: an exact 100 is coded as 47
      // and stands for 99.875.
      scanned[kZigZagScan[p]] = static_cast<int16_t>(exact[p] / step);
      meant[p] = scanned[kZigZagScan[p]] * step;
    }
  }

  Block<int16_t> scanned;
  Block<double> meant;
};

double To10Bits(double signedSample) { return std::clamp(signedSample + 512, 0.0, 1023.0); }

std::unique_ptr<CInverseDCT> Make(const FactoryContext* context, DCTInitParams params) {
  // The plain classes take weights in natural order and the SIMD classes in scan order. Any weight
  // pointers that the caller set are overwritten, and the tables are static, so they outlive the
  // transform.
  const Block<uint16_t>* const weights = context->usePlain ? kWeights : kScanWeights;
  params.lumaWeights = weights[0].data();
  params.chromaWeights = weights[1].data();
  auto dct = CreateInverseDCT(context, params.resolution);
  EXPECT_EQ(dct->Init(&params), kStageOk);
  return dct;
}

constexpr DCTInitParams Weighted(uint32_t resolution, uint32_t fieldOrder = BFO_Field1Only) {
  return {.fieldOrder = fieldOrder, .resolution = resolution, .inputMode = DCTInputMode::kWeighted};
}

class InverseDCT : public TwinTest {};
INSTANTIATE_FOR_TWINS(InverseDCT);

TEST_P(InverseDCT, RefusesCallsBeforeInitAndNullBuffers) {
  for (const uint32_t resolution : {RES_Full, RES_Half}) {
    const Block<int16_t> coeffs{};
    const IDCTLayoutInfo layout;
    GuardedBuffer dst(sizeof coeffs);
    // The source is null here too, so this also fixes the order of the checks: readiness comes
    // before the buffers.
    EXPECT_EQ(
        CreateInverseDCT(context(), resolution)->Transform(nullptr, dst.data(), 1, kMacroblockTypes, &layout),
        kStageNotReady);
    const auto dct = Make(context(), Weighted(resolution));
    EXPECT_EQ(dct->Transform(nullptr, dst.data(), 1, kMacroblockTypes, &layout), kStageNullArgument);
    EXPECT_EQ(dct->Transform(coeffs.data(), nullptr, 1, kMacroblockTypes, &layout), kStageNullArgument);
    EXPECT_EQ(dct->Transform(coeffs.data(), dst.data(), 0, kMacroblockTypes, &layout), kStageOk);
    EXPECT_TRUE(dst.Untouched());
  }
}

TEST(DCTInterfaces, TransformNothingThemselves) {
  struct Forward : CForwardDCT {
    StageStatus SetMode(int32_t) override { return kStageOk; }
  };
  const Block<int16_t> source{};
  GuardedBuffer dst(sizeof source);
  EXPECT_EQ(CInverseDCT().Transform(source.data(), dst.data(), 1, kMacroblockTypes, nullptr), kStageRefused);
  EXPECT_EQ(Forward().Transform(source.data(), dst.data<int16_t>(), 1, nullptr, nullptr), kStageOk);
  EXPECT_TRUE(dst.Untouched());
}

TEST_P(InverseDCT, GivesAFlatBlockForEveryDCValue) {
  for (const auto& [resolution, count] : {std::pair(RES_Full, 64), {RES_Half, 16}, {RES_Quarter, 4}}) {
    const auto dct = Make(context(), Weighted(resolution));
    for (int16_t dc = -256; dc < 256; ++dc) {
      // The DC weight of 128 makes a step of 16, and a flat block spreads it over 8, so each unit
      // of dc is worth 2. The range runs from 0 to 1022 and never clips.
      const int sample = 512 + 2 * dc;
      const bool eightBitLuma = resolution == RES_Quarter && !plain();
      // SIMD quarter-size luma keeps 8 of the 10 bits, so a dc of 1 gives 512 rather than 514.
      // Chroma keeps them all.
      ASSERT_EQ(Read(TransformOne(*dct, Only(0, dc), kBlockLuma), count),
                Values(count, eightBitLuma ? sample & ~3 : sample));
      ASSERT_EQ(Read(TransformOne(*dct, Only(0, dc), kBlockCr), count), Values(count, sample));
    }
  }
}

// The full-swing blocks overflow 32-bit products at full resolution, and 16-bit chroma at half.
TEST_P(InverseDCT, IsCloseToTheExactTransformAtAnyContrast) {
  const auto full = Make(context(), Weighted(RES_Full));
  const auto half = Make(context(), Weighted(RES_Half));
  for (const Block<int16_t>& samples : TestBlocks(512)) {
    for (const uint8_t type : {kBlockLuma, kBlockCb}) {
      const Coded coded(samples, type);
      const Block<int16_t> fullBlock = TransformOne(*full, coded.scanned, type);
      const Block<int16_t> halfBlock = TransformOne(*half, coded.scanned, type, true);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          // Full-resolution output is 16 times the 10-bit sample. The SIMD class gets the wider
          // margin of 5.
          ASSERT_NEAR(fullBlock[8 * y + x] / 16.0, To10Bits(ExactSample(coded.meant, x, y)), plain() ? 1 : 5);
        }
        for (int x = 0; x < 4; ++x) {
          ASSERT_NEAR(halfBlock[HalfElement(x, y)] / 16.0,
                      To10Bits(ExactHalfSample(coded.meant, x, y, type == kBlockLuma)),
                      type == kBlockLuma ? 7 : 5);
        }
      }
    }
  }
}

TEST_P(InverseDCT, KeepsItsExactResults) {
  const struct {
    uint32_t resolution, plainDigest, simdDigest;
  } kCases[] = {{RES_Full, 0xf3ccf8b5u, 0x444546d5u},
                {RES_Half, 0x6395e678u, 0x6395e678u},
                {RES_Quarter, 0x8f7f79ecu, 0x433cb544u}};
  for (const auto& c : kCases) {
    const auto dct = Make(context(), Weighted(c.resolution, BFO_OddLinesOnly));
    std::mt19937 random(3);
    Digest digest;
    for (int n = 0; n < 2000; ++n) {
      // The type changes with each n and the field flag with every second n, so four blocks in a
      // row cover each pairing. The limit of 1 + n % 41 runs from 1 to 41.
      digest.Add(TransformOne(*dct, RandomBlock(random, 1 + n % 41), 1 + n % 2, n % 4 < 2));
    }
    EXPECT_EQ(digest.value, plain() ? c.plainDigest : c.simdDigest) << c.resolution;
  }
}

// Unweighted, the twins have the same arithmetic. A block made of one basis image, or of the odd half of one,
// puts all its length on a single value inside the transform; growing it crosses the limit of the SIMD
// classes' 16-bit paths.
TEST(InverseDCTTwins, AgreeAcrossTheLimitOfSixteenBitArithmetic) {
  for (const uint32_t resolution : {RES_Full, RES_Half}) {
    const DCTInitParams params = {.resolution = resolution, .naturalOrder = true};
    const auto plain = Make(&kPlain, params);
    const auto simd = Make(&kSimd, params);
    for (int shape = 0; shape < 4 * kBlockSize; ++shape) {
      // The odd frequencies hold half of a basis image's energy, so the factor sqrt(2) brings the
      // odd half back to unit length and both kinds reach the limit at comparable lengths.
      const auto part = [](int frequency, int position, bool oddOnly) {
        return oddOnly ? frequency % 2 * std::sqrt(2) * Basis(frequency, position)
                       : Basis(frequency, position);
      };
      for (int length = -1600; length <= 1600; length += 25) {
        // The DC cycles through -4000, 0 and 4000 apart from the image's length. The loop below
        // starts at 1 so as not to overwrite it.
        Block<int16_t> coeffs = {static_cast<int16_t>(shape % 3 * 4000 - 4000)};
        for (int p = 1; p < kBlockSize; ++p) {
          // The low three bits of shape choose the column and the next three the row; bits 6 and 7
          // keep only the odd frequencies across and down. That makes 4 * 64 = 256 shapes.
          coeffs[p] = static_cast<int16_t>(length * part(p % 8, shape % 8, shape & 64) *
                                           part(p / 8, shape / 8 % 8, shape & 128));
        }
        ASSERT_EQ(TransformOne(*simd, coeffs, kBlockCb, true), TransformOne(*plain, coeffs, kBlockCb, true))
            << "resolution " << resolution << ", shape " << shape << ", length " << length;
      }
    }
  }
}

// A product that wraps to a small value must not pass for a block of low contrast.
TEST_P(InverseDCT, TakesAnyCoefficients) {
  const auto full = Make(context(), Weighted(RES_Full));
  // The weight at scan position 1 is 16, and 4096 * 16 = 65536 is 0 in 16 bits. Taken for zero,
  // the block would come out as a flat 512 instead of this steep edge.
  EXPECT_EQ(Read(TransformOne(*full, Only(1, 4096)), 8), (Values{1023, 1023, 1023, 794, 230, 0, 0, 0}));
  const auto half = Make(context(), Weighted(RES_Half));
  // The exact sample is 512 + 2 * 300 = 1112. SIMD saturates at 1023, while the plain class wraps
  // to 1112 - 1024 = 88.
  EXPECT_EQ(TransformOne(*half, Only(0, 300))[0], 16 * (plain() ? 88 : 1023));

  std::mt19937 random(4);
  for (int n = 0; n < 200; ++n) {
    // The first two blocks hold the extreme values of the type throughout; the others are random
    // over the whole range.
    const Block<int16_t> coeffs = n < 2 ? Flat(n ? INT16_MAX : INT16_MIN) : RandomBlock(random, 32768);
    for (CInverseDCT* dct : {full.get(), half.get()}) {
      for (const int sample : Read(TransformOne(*dct, coeffs, 1 + n % 2), 16)) {
        ASSERT_TRUE(sample >= 0 && sample <= 1023);
      }
    }
  }
}

TEST_P(InverseDCT, ShowsTheLinesOfOneFieldAtReducedResolution) {
  const auto transform = [&](uint32_t resolution, uint32_t fieldOrder, const Block<int16_t>& coeffs) {
    return TransformOne(*Make(context(), Weighted(resolution, fieldOrder)), coeffs);
  };
  const Block<int16_t> across = Only(1, 10), down = Only(2, 10);
  EXPECT_EQ(Read(transform(RES_Full, 0, down), 8, 8), (Values{515, 515, 514, 513, 511, 510, 509, 509}));
  EXPECT_EQ(Read(transform(RES_Half, BFO_Field1Only, across), 4), (Values{515, 514, 511, 509}));
  EXPECT_EQ(Read(transform(RES_Half, BFO_Field1Only, down), 4, 4), (Values{515, 514, 511, 509}));
  EXPECT_EQ(Read(transform(RES_Half, BFO_Field2Only, down), 4, 4), (Values{515, 513, 511, 509}));
  // These are raw values, 16 times the sample. SIMD luma is cut to whole 8-bit steps of 64: 8232
  // becomes 128 * 64 = 8192, and 8160 becomes 127 * 64 = 8128.
  EXPECT_EQ(Read(transform(RES_Quarter, BFO_Field1Only, across), 4, 1, 1),
            plain() ? (Values{8232, 8160, 8232, 8160}) : (Values{8192, 8128, 8192, 8128}));
}

TEST_P(InverseDCT, HasModesThatTheEngineDoesNotUse) {
  // Element 32 of the bit-reversed order is element 1 of the natural one.
  for (const uint32_t resolution : {RES_Full, RES_Half}) {
    const Values expected = Read(TransformOne(*Make(context(), Weighted(resolution)), Only(1, 10)), 16);
    // Unweighted input is already in transform scale. The weight of 16 is a step of 2, so 20 here
    // equals the weighted 10.
    EXPECT_EQ(Read(TransformOne(*Make(context(), {.resolution = resolution}), Only(32, 20)), 16), expected);
    EXPECT_EQ(
        Read(TransformOne(*Make(context(), {.resolution = resolution, .naturalOrder = true}), Only(1, 20)),
             16),
        expected);
  }
  // In this mode the coefficients have no effect, and each sample read is mid-grey.
  EXPECT_EQ(
      Read(TransformOne(*Make(context(), {.resolution = RES_Half, .inputMode = DCTInputMode{2}}), Flat(9)),
           16),
      Values(16, 512));

  DCTInitParams params = Weighted(RES_Half);
  params.fieldSelect = false;
  // Without field selection a half-size block holds both fields, one after the other: four lines
  // as Field1Only shows them, then four as Field2Only does.
  EXPECT_EQ(Read(TransformOne(*Make(context(), params), Only(2, 10)), 8, 4),
            (Values{515, 514, 511, 509, 515, 513, 511, 509}));

  params = Weighted(RES_Half, BFO_Field2Only);
  params.outputMode = DCTOutputMode::kSigned;
  // Elements 0 and 16 still hold the input, -200 and 0, because only the second field's lines are
  // written. Those read -255 where twice the DC would be -400; full resolution, below, gives the
  // whole -600 for -300.
  EXPECT_EQ(Read(TransformOne(*Make(context(), params), Only(0, -200)), 4, 8, 1),
            (Values{-200, -255, 0, -255}));
  params.resolution = RES_Full;
  EXPECT_EQ(TransformOne(*Make(context(), params), Only(0, -300)), Flat(-600));
}

}  // namespace
}  // namespace da100
