/*
 * Checks the 10-bit forward transform, plain and SIMD, for accuracy, for unchanged output and for
 * its handling of calls that come too early or lack a buffer. One transform lives through each
 * test and is given new parameters by calling Init again.
 */
#include "dct/dct_fixture.h"
#include "support/guarded_buffer.h"

namespace da100 {
namespace {

class ForwardDCT : public TwinTest {
 protected:
  void Init(const DCTInitParams& params) { ASSERT_EQ(dct_->Init(&params), kStageOk); }

  std::unique_ptr<CForwardDCT> dct_ = CreateForwardDCT(context());
};
INSTANTIATE_FOR_TWINS(ForwardDCT);

TEST_P(ForwardDCT, IsWithinOneOfTheExactTransformInBothOrders) {
  for (const Block<int16_t>& samples : TestBlocks(512)) {
    Init({.zigZagOutput = false, .blocksPerRow = 1});
    const Block<int16_t> natural = TransformOne(*dct_, samples);
    Init({.zigZagOutput = true, .blocksPerRow = 1});
    const Block<int16_t> scanned = TransformOne(*dct_, samples);

    const Block<double> exact = ExactCoefficients(samples);
    for (int p = 0; p < kBlockSize; ++p) {
      ASSERT_NEAR(natural[p] / 8.0, exact[p], 1) << p;
      // Natural output carries 8 times the scale of scanned output, and the equality is exact, so
      // both orders must round alike.
      ASSERT_EQ(8 * scanned[kZigZagScan[p]], natural[p]) << p;
    }
  }
}

TEST_P(ForwardDCT, KeepsItsExactResults) {
  Init({.blocksPerRow = 1});
  std::mt19937 random(2);
  Digest digest;
  for (int n = 0; n < 2000; ++n) digest.Add(TransformOne(*dct_, RandomBlock(random, 512 >> n % 4)));
  EXPECT_EQ(digest.value, 0xaa98abe5u);
}

TEST_P(ForwardDCT, TransformsRowsOfBlocksOnceReady) {
  std::vector<int16_t> samples;
  for (int k = 0; k < 6; ++k) samples.insert(samples.end(), kBlockSize, static_cast<int16_t>(100 * k - 512));
  GuardedBuffer buffer(samples.size() * sizeof(int16_t));
  int16_t* const coeffs = buffer.data<int16_t>();

  EXPECT_EQ(dct_->Transform(samples.data(), coeffs, 2, nullptr, nullptr), kStageNotReady);
  Init({.blocksPerRow = -1});
  EXPECT_EQ(dct_->Transform(samples.data(), coeffs, 2, nullptr, nullptr), kStageOk);
  Init({.blocksPerRow = 3});
  EXPECT_EQ(dct_->Transform(nullptr, coeffs, 2, nullptr, nullptr), kStageNullArgument);
  // A null buffer is refused even when there are no rows to transform.
  EXPECT_EQ(dct_->Transform(samples.data(), nullptr, 0, nullptr, nullptr), kStageNullArgument);
  EXPECT_TRUE(buffer.Untouched());

  EXPECT_EQ(dct_->SetMode(1), kStageOk);
  EXPECT_EQ(dct_->Transform(samples.data(), coeffs, 2, nullptr, nullptr), kStageOk);
  // A flat block of s has an orthonormal DC of 8 * s, and natural output multiplies by 8 again.
  // The first block, at -512, gives -32768, the lowest value that fits.
  for (size_t i = 0; i < samples.size(); ++i) ASSERT_EQ(coeffs[i], i % kBlockSize ? 0 : 64 * samples[i]) << i;
}

}  // namespace
}  // namespace da100
