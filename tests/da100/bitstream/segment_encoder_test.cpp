/*
 * Holds the SSE2 segment encoder to the plain one, byte for byte, and checks the parts they are
 * built from. Random samples go through Encode() into a segment, both decoders turn that back into
 * coefficients, and ExpectAmplitudes() compares these with the records the encoder kept.
 * ProbingEncoder stands in for the plain encoder where a test needs to see those records or the
 * position its step search chose. The later tests take analysis, quantiser, sparse macroblock and
 * packers one at a time, with values small enough to follow by hand.
 */
#include "da100/bitstream/encode/segment_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "da100/bitstream/crc32.h"
#include "da100/bitstream/decode/segment_decoder_sse2.h"
#include "da100/bitstream/encode/macroblock_analysis.h"
#include "da100/bitstream/encode/macroblock_quantizer.h"
#include "da100/bitstream/encode/segment_packer.h"
#include "da100/bitstream/encode/sse2/segment_encoder_sse2.h"
#include "da100/bitstream/encode/sse2/segment_packer_sse2.h"
#include "da100/bitstream/encode/step_search.h"
#include "da100/bitstream/segment_factories.h"
#include "dct/dct_factories.h"
#include "support/guarded_buffer.h"

namespace da100 {
namespace {

// Segment 0 lies behind seven 80-byte blocks of the frame.
constexpr int kFirstSegment = 560;

using Segment = std::vector<uint8_t>;

// Five macroblocks, each in planes of its own that are wide enough for the bottom row.
struct Samples {
  static constexpr int kPitch = 32;
  using Plane = std::array<int16_t, kPitch * 16>;

  // The result points into `planes`, so the samples must outlive its use. The two flags differ
  // between macroblocks, so that one segment mixes the kinds.
  SegmentSource Source() const {
    SegmentSource source;
    for (int m = 0; m < 5; ++m) {
      source[m] = {
          planes[3 * m].data(), planes[3 * m + 1].data(), planes[3 * m + 2].data(), kPitch, m == 3, m < 3};
    }
    return source;
  }

  std::array<Plane, 15> planes;
};

// Noise of any strength, under edges, ramps, fine stripes and combing.
Samples RandomSamples(std::mt19937& random) {
  // The standard fixes the numbers of mt19937 but not those of its distributions, hence the plain
  // remainder. Another order or number of calls gives other samples and so another checksum in
  // PlainOutputIsUnchanged.
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  const auto around = [&](int reach) { return below(2 * reach + 1) - reach; };
  const int strength = 1 << below(11);
  Samples samples;
  for (Samples::Plane& plane : samples.planes) {
    const int noise = below(strength), level = around(450), slope = around(8), pattern = below(6);
    const int contrast = around(1 << below(11)), across = around(3), down = around(3);
    for (int i = 0; i < std::ssize(plane); ++i) {
      const int x = i % 16, y = i / Samples::kPitch;
      // The last two entries leave a plane without a pattern, with only its ramp and noise.
      const bool marked[] = {
          across * (x - 4) > down * (y - 4), y % 2 == 0, (x + y) % 2 == 0, x % 8 < 4, false, false};
      plane[i] = std::clamp(level + slope * x + marked[pattern] * contrast + around(noise), -512, 511);
    }
  }
  return samples;
}

template <class Encoder>
std::unique_ptr<Encoder> MakeEncoder(uint32_t standard, std::unique_ptr<CForwardDCT> transform = nullptr) {
  const FactoryContext context;
  auto encoder = std::make_unique<Encoder>(transform ? std::move(transform) : CreateForwardDCT(&context));
  const DCTInitParams params = {.blocksPerRow = 8};
  // An encoder fresh from its factory answers kStageNotReady, so both the transform and the
  // standard are set up here.
  encoder->ForwardDCT().Init(&params);
  encoder->SetStandardParameters(standard);
  return encoder;
}

Segment Encode(DA100VideoSegmentEncode& encoder, const Samples& samples, int budget = kSegmentBudgetBits) {
  GuardedBuffer frame(kFirstSegment + kSegmentBytes);
  // The packers can leave unused bytes as they find them, so the area has to start out as zeros
  // and not as the guard's fill.
  std::fill_n(frame.data() + kFirstSegment, kSegmentBytes, 0);
  EXPECT_EQ(encoder.EncodeSegment(frame.data(), 0, samples.Source(), budget, 32), kStageOk);
  EXPECT_TRUE(GuardedBuffer::IsFill(frame.bytes().first(kFirstSegment)));
  return {frame.bytes().begin() + kFirstSegment, frame.bytes().end()};
}

// Taken by reference, so that a temporary SSE2 decoder is not sliced to its base.
std::vector<int16_t> Decode(DA100VideoSegmentDecode&& decoder, const Segment& segment) {
  std::vector<int16_t> coefficients(kCoefficientsPerSegment);
  SegmentModes modes;
  decoder.DecodeSegment(segment.data(), coefficients.data(), modes);
  return coefficients;
}

// The plain steps, with the SSE2 encoder's search done the long way.
class ProbingEncoder : public DA100VideoSegmentEncode {
 public:
  using DA100VideoSegmentEncode::DA100VideoSegmentEncode;
  const SegmentRecords& Records() const { return macroblocks_; }

  std::array<int, kStepCount> totals;
  int position = 0;
  bool overfull = false;

 private:
  void CodeMacroblocks(int budget, uint8_t* segment) override {
    std::vector<StepCosts> costs;
    for (MacroblockRecord& record : macroblocks_) {
      // Costs are counted on weighted coefficients, so the weighting comes first.
      WeightCoefficients(*rate_->forwardWeights, record);
      costs.push_back(CostAllSteps(record));
    }
    const auto bits = [&](int m, int at) {
      // One position stands for a different step in each macroblock, depending on its class.
      return costs[m][MacroblockStepIndex(*rate_, macroblocks_[m].mbClass, at)];
    };
    for (int at = 0; at < kStepCount; ++at) totals[at] = SegmentBits(at, bits);
    const auto fits = [&](int at) { return totals[at] <= budget; };
    // Positions 10 and 20 decide where the walk to coarser steps begins. It takes the first fit
    // from there, not the finest of all: if only 5 and 20 fit, it starts at 11 and ends at 20.
    // When 20 fails, 18 and 19 are still tried.
    position = fits(10) ? 0 : (fits(20) ? 11 : 18);
    while (position < 30 && !fits(position)) ++position;
    // Measured against the real room in a segment, not against `budget`, which tests set lower.
    // Only beyond the former may codes be lost.
    overfull = totals[position] > kSegmentBudgetBits;
    AssignSteps(*rate_, position, budget, bits, macroblocks_);
    for (MacroblockRecord& record : macroblocks_) {
      // Quantising needs the step just assigned and can raise the gain, from which the next call
      // works out the block's class.
      QuantizeMacroblock(record);
      AssignQNOAndClasses(record);
    }
    PackSegment(macroblocks_, segment);
  }
};

// Each block decodes to its amplitudes times its step; in an overfull segment, up to some point.
void ExpectAmplitudes(const std::vector<int16_t>& decoded, const SegmentRecords& records, bool overfull) {
  for (int i = 0; i < kBlocksPerSegment; ++i) {
    const MacroblockRecord& record = records[i / 8];
    const int step = kEncodeQuantSteps[record.stepIndex].step << record.flags[i % 8].gain;
    const std::span block(&decoded[64 * i], 64);
    // Index 0 is the DC, which is stored without a step and must survive even in an overfull
    // segment. From the first mismatch on, only zeros are accepted.
    int k = 0;
    while (k < 64 && block[k] == record.Block(i % 8)[k] * (k > 0 ? step : 1)) ++k;
    ASSERT_TRUE(k == 64 || (overfull && k > 0 && std::count(&block[k], block.data() + 64, 0) == 64 - k))
        << i << ", " << k;
  }
}

TEST(SegmentEncoders, AgreeAndDecodeToTheirAmplitudes) {
  std::mt19937 random(2);
  std::set<int> positions;
  int overfull = 0;
  for (const uint32_t standard : {2400, 2402}) {
    const auto reference = MakeEncoder<ProbingEncoder>(standard);
    const auto sse2 = MakeEncoder<DA100VideoSegmentEncodeIntelSSE2>(standard);
    for (int round = 0; round < 300; ++round) {
      SCOPED_TRACE(round);
      const Samples samples = RandomSamples(random);
      // Odd rounds get the full budget, even ones 160 to 2559 bits, which pushes the search to
      // coarse positions.
      const int budget = round % 2 ? kSegmentBudgetBits : 160 + random() % 2400;
      const Segment segment = Encode(*reference, samples, budget);
      ASSERT_EQ(Encode(*sse2, samples, budget), segment);

      const std::vector<int16_t> decoded = Decode(DA100VideoSegmentDecode(), segment);
      ASSERT_EQ(Decode(DA100VideoSegmentDecodeIntelSSE2(), segment), decoded);
      ExpectAmplitudes(decoded, reference->Records(), reference->overfull);
      positions.insert(reference->position);
      overfull += reference->overfull;
    }
  }
  // Makes sure that the samples reached all 31 positions, and below that some segments overflowed.
  EXPECT_EQ(positions.size(), 31u);
  EXPECT_GT(overfull, 0);
}

// Gives every block the same coefficients, whatever its samples.
struct FixedTransform : CForwardDCT {
  explicit FixedTransform(const std::array<int16_t, 64>& block) : block(block) {}
  StageStatus Transform(const int16_t*, int16_t* dst, uint16_t, void*, void*) override {
    for (int b = 0; b < 8; ++b) std::ranges::copy(block, dst + 64 * b);
    return kStageOk;
  }
  StageStatus SetMode(int32_t) override { return kStageOk; }

  const std::array<int16_t, 64> block;
};

// With only a few codes, a vanishing amplitude or a gain often makes the coarser position the dearer one. No
// short cut may then change which position the search finds.
TEST(SegmentEncoders, TheSearchIsExactWhereCostsRise) {
  std::mt19937 random(4);
  int passedOver = 0;
  for (int round = 0; round < 300; ++round) {
    std::array<int16_t, 64> block = {};
    block[1] = round % 2 * (4000 + random() % 26000);
    const int small = 32 << round % 5;
    for (int k = 2; k < 64; ++k) {
      // One value in eight or so is drawn from a much wider range. The largest, 512 + 60 x 512 - 1
      // = 31231, still fits int16_t.
      if (kZigZagScan[k] < 4 + round % 17) block[k] = small + random() % (random() % 8 ? small : 60 * small);
    }
    const auto reference = MakeEncoder<ProbingEncoder>(2400, std::make_unique<FixedTransform>(block));
    const auto sse2 =
        MakeEncoder<DA100VideoSegmentEncodeIntelSSE2>(2400, std::make_unique<FixedTransform>(block));
    Encode(*reference, {});
    // Copied, because each later Encode() of the reference writes its totals anew.
    const auto totals = reference->totals;
    for (int at = 0; at < kCoarsestStep; ++at) {
      // Only a position cheaper than the next coarser one is of interest. With its own cost as the
      // budget it just fits, while the next one does not.
      if (totals[at] >= totals[at + 1]) continue;
      ASSERT_EQ(Encode(*sse2, {}, totals[at]), Encode(*reference, {}, totals[at])) << round << ", " << at;
      // Counts the cases where the search went past a position that would have fitted. Without
      // them the test would prove little, hence the check at the end.
      passedOver += reference->position > at;
    }
  }
  EXPECT_GT(passedOver, 0);
}

// Classes and steps are the encoder's own choice, so no decoder notices when they change.
TEST(SegmentEncoders, PlainOutputIsUnchanged) {
  std::mt19937 random(3);
  std::vector<uint8_t> output;
  for (const uint32_t standard : {2401, 2403}) {
    const auto encoder = MakeEncoder<DA100VideoSegmentEncode>(standard);
    // 2404 is no known standard, so the checksum also covers an encoder that was given such an id
    // after a valid one.
    encoder->SetStandardParameters(2404);
    for (int round = 0; round < 100; ++round) {
      std::ranges::copy(Encode(*encoder, RandomSamples(random)), std::back_inserter(output));
    }
  }
  EXPECT_EQ(Crc32(output), 0xb09ee86du);
}

TEST(SegmentEncoders, TheBrightestAndDarkestBlocksKeepTheirSign) {
  Samples samples;
  for (int i = 0; i < 15; ++i) samples.planes[i].fill(i < 3 ? 511 : -512);
  for (const Segment& segment : {Encode(*MakeEncoder<DA100VideoSegmentEncode>(2400), samples),
                                 Encode(*MakeEncoder<DA100VideoSegmentEncodeIntelSSE2>(2400), samples)}) {
    // 0x7F 0x86 reads 011111111 0 00 0110: a DC of 255, the rest of the header and the end code.
    // Below, 0x80 0x46 reads 100000000 1 00 0110, a DC of -256. One step further out, either would
    // change its sign in nine bits.
    EXPECT_EQ((Segment{&segment[4], &segment[7]}), (Segment{0x7F, 0x86, 0x00}));
    EXPECT_EQ((Segment{&segment[94], &segment[97]}), (Segment{0x80, 0x46, 0x00}));
  }
}

TEST(SegmentFactories, BuildTheTwinAskedFor) {
  EXPECT_EQ(CreateSegmentDecoder({}), nullptr);
  EXPECT_EQ(CreateSegmentEncoder({}), nullptr);
  SelectDIFWriter();
  EXPECT_EQ(g_writeDIFSystemBlocks, &WriteDIFSystemBlocksSSE2);
  for (const bool plain : {false, true}) {
    const auto encoder = CreateSegmentEncoder({plain});
    const auto decoder = CreateSegmentDecoder({plain});
    ASSERT_TRUE(encoder && decoder);
    EXPECT_EQ(dynamic_cast<DA100VideoSegmentEncodeIntelSSE2*>(encoder.get()) == nullptr, plain);
    EXPECT_EQ(dynamic_cast<DA100VideoSegmentDecodeIntelSSE2*>(decoder.get()) == nullptr, plain);
    // The null frame shows that readiness is checked before anything is written.
    EXPECT_EQ(encoder->EncodeSegment(nullptr, 0, Samples{}.Source(), kSegmentBudgetBits, 0), kStageNotReady);
  }
}

TEST(MacroblockAnalysis, TheFieldDCTMustWinByMoreThanTheBias) {
  MacroblockRecord record = {};
  for (int i = 0; i < kCoefficientsPerMacroblock; ++i) record.coef[i] = i / 8 % 2 * 400;
  for (const auto choose : {ChooseDCTMode, ChooseDCTModeSSE2}) {
    // Rows alternate between 0 and 400, which puts the field DCT ahead by 12800; a bias of the
    // same size already keeps the frame DCT.
    EXPECT_TRUE(choose(record, 12799));
    EXPECT_FALSE(choose(record, 12800));
  }
  ReorderFields(record);
  for (int b = 0; b < 8; ++b) {
    // Even rows gather in the upper block of each vertical pair and odd rows, the 400s, in the
    // lower: 2 and 3 for luma, 5 and 7 for chroma.
    EXPECT_EQ(std::ranges::count(record.Block(b), b == 2 || b == 3 || b == 5 || b == 7 ? 400 : 0), 64);
  }
}

TEST(MacroblockQuantizer, WorkedValues) {
  EXPECT_EQ(WeightCoefficient(-100, kFullWeight), -6);
  // 192 x 8192 / 2^20 = 1.5 is rounded to 2.
  EXPECT_EQ(WeightCoefficient(192, 8192), 2);
  // A peak of 300 exceeds 255 and raises the gain, which doubles the step for the whole block: the
  // 3 beside it becomes 1. 2048 is still 256 at the highest gain, 3, and is held at 255.
  const struct {
    int stepIndex, blockClass, peak, value, amplitude, gain;
  } cases[] = {{2, 0, 0, 8, 3, 0},   {2, 0, 0, -7, -2, 0}, {12, 2, 0, 12, 1, 0},   {12, 3, 0, 13, 0, 0},
               {15, 0, 0, 15, 0, 0}, {0, 0, 300, 3, 1, 1}, {0, 0, 0, 2048, 255, 3}};
  for (const auto& c : cases) {
    MacroblockRecord record = {};
    record.stepIndex = c.stepIndex;
    record.flags[0].blockClass = c.blockClass;
    record.coef[1] = c.peak;
    record.coef[2] = c.value;
    QuantizeMacroblock(record);
    EXPECT_EQ(record.coef[2], c.amplitude) << c.value;
    EXPECT_EQ(record.flags[0].gain, c.gain) << c.value;
  }
}

TEST(MacroblockQuantizer, AGainAboveThreeIsReportedAndWraps) {
  MacroblockRecord record = {};
  record.coef[1] = record.coef[65] = 300;
  // The quantiser adds to the gain it finds. A 300 needs one more, so 2 becomes 3 without
  // complaint, while 3 becomes 4, is reported and wraps to 0.
  record.flags[0].gain = 2;
  record.flags[1].gain = 3;
  testing::internal::CaptureStderr();
  QuantizeMacroblock(record);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(message, "gain error\n");
  EXPECT_EQ(record.flags[0].gain, 3);
  EXPECT_EQ(record.flags[1].gain, 0);
}

TEST(MacroblockQuantizer, ClassAssignmentStopsAtAClassAboveThree) {
  MacroblockRecord record = {};
  // This step gives block 0 class 1. Block 1 would get 1 + 3 = 4, so the loop stops there: QNO and
  // the header of block 0 are already written, block 2 is untouched.
  record.stepIndex = 8;
  record.flags[1].gain = 3;
  EXPECT_FALSE(AssignQNOAndClasses(record));
  EXPECT_EQ(record.qno, 5);
  EXPECT_EQ(record.Header(0).Bits(), 1u);
  EXPECT_EQ(record.Header(2).Bits(), 0u);
}

// With this weight a coefficient of 16 v is weighted to v.
constexpr BlockWeights kUnitWeights = [] {
  BlockWeights weights;
  weights.luma.fill(kFullWeight - 1);
  weights.chroma.fill(kFullWeight - 1);
  return weights;
}();

TEST(SparseMacroblock, QuantisesEveryMagnitudeAtEveryStepLikeThePlainEncoder) {
  for (int first = 0; first < 2048; first += 126) {
    MacroblockRecord record = {};
    for (int b = 0; b < 8; ++b) {
      record.flags[b].blockClass = b % 4;
      // Blocks 0 to 3 hold `first` + 1 to + 63, blocks 4 to 7 the next 63. Rounds 126 apart
      // therefore cover 1 to 2047 without a gap, and each value meets all four classes.
      for (int k = 1; k < 64; ++k) record.Block(b)[k] = 16 * std::min(first + b / 4 * 63 + k, 2047);
    }
    SparseMacroblock sparse;
    // Has to come before the plain function, which weights the record in place.
    sparse.WeightCoefficients(kUnitWeights, record);
    WeightCoefficients(kUnitWeights, record);
    const StepCosts costs = CostAllSteps(record);
    for (int q = 0; q < kStepCount; ++q) {
      ASSERT_EQ(sparse.Estimate(q).bits, costs[q]);

      MacroblockRecord plain = record;
      plain.stepIndex = q;
      std::vector<int> expected, found;
      const SymbolList list = sparse.QuantizeMacroblock(plain);
      for (int i = 0; i < list.blockStart.back(); ++i) {
        if (list.symbols[i] != 0) found.push_back(list.symbols[i]);
      }
      // The sparse quantiser has changed the gains, and the plain one would add its own on top.
      plain.flags = record.flags;
      QuantizeMacroblock(plain);
      for (int b = 0; b < 8; ++b) {
        ForEachPair(plain.Block(b),
                    [&](int run, int amplitude) { return expected.emplace_back(PairIndex(run, amplitude)); });
      }
      ASSERT_EQ(found, expected) << first << ", step " << q;
    }
  }
}

TEST(SparseMacroblock, TheFloorAllowsForTheGainOfAFinerStep) {
  for (int peak = 256; peak < 2048; peak += 97) {
    for (int magnitude = 1; magnitude < 16; ++magnitude) {
      MacroblockRecord record = {};
      std::fill_n(record.coef + 1, 63, 16 * magnitude);
      record.coef[1] = 16 * peak;
      SparseMacroblock sparse;
      sparse.WeightCoefficients(kUnitWeights, record);
      uint16_t least = UINT16_MAX;
      for (int q = 0; q < kStepCount; ++q) {
        // The cheapest of steps 0 to q. A finer step can cost less than q, because a peak above
        // 255 raises the gain there and small magnitudes vanish, so the floor must stay below all
        // of them.
        least = std::min(least, sparse.Estimate(q).bits);
        ASSERT_LE(sparse.Estimate(q).floor, least) << peak << ", " << magnitude << ", step " << q;
      }
    }
  }
}

TEST(SegmentPackers, OnlyThePlainOneCutsALongBlockAndOnlyTheOtherPads) {
  SegmentRecords records = {};
  std::fill_n(records[0].coef + 1, 63, 16 * 100);  // 63 escapes: 1024 bits
  records[4].Block(4)[1] = 16 * 100;
  Segment plain(400, 0xFF), sse2 = plain;
  SegmentPackerSSE2 packer(sse2.data());
  for (int m = 0; m < 5; ++m) {
    SparseMacroblock sparse;
    sparse.WeightCoefficients(kUnitWeights, records[m]);
    packer.AddMacroblock(m, records[m], sparse.QuantizeMacroblock(records[m]));
    WeightCoefficients(kUnitWeights, records[m]);
  }
  packer.Finish();
  PackSegment(records, plain.data());

  // 5200 is amplitude 100 at step 52. A segment has room for 5 x 608 = 3040 bits, enough for the
  // 1024, yet the plain packer keeps only 54 of the 63 escapes. The 1 is the coefficient in
  // macroblock 4.
  EXPECT_EQ(std::ranges::count(Decode(DA100VideoSegmentDecode(), plain), 5200), 54 + 1);
  EXPECT_EQ(std::ranges::count(Decode(DA100VideoSegmentDecode(), sse2), 5200), 63 + 1);
  // Block 4 of macroblock 4, at 4 x 80 + 44: 12 header bits, 1111111 01100100 0 for +100 and the
  // end 0110 make 4 bytes. The plain packer leaves the rest as it was; the SSE2 one fills up to 8
  // bytes with zeros.
  EXPECT_EQ((Segment{&plain[364], &plain[374]}),
            (Segment{0, 0x0F, 0xEC, 0x86, 255, 255, 255, 255, 255, 255}));
  EXPECT_EQ((Segment{&sse2[364], &sse2[374]}), (Segment{0, 0x0F, 0xEC, 0x86, 0, 0, 0, 0, 255, 255}));
}

}  // namespace
}  // namespace da100
