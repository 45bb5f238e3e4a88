// Planar output: every inverse class puts the samples of its block output in the right places, and nothing
// else.
#include "dct/dct_fixture.h"
#include "dct/dormant/dct8_factories.h"
#include "support/guarded_buffer.h"

namespace da100 {
namespace {

// A coded picture, and a macroblock's place in it.
constexpr int kWidth = 96, kLines = 48, kLeft = 32, kTop = 16;

struct Case {
  bool plain, eightBit;
  int scale;  // 1, 2 or 4
  bool bottomRow, fieldDCT, secondField;
};

// Where a block's sample lies, from the macroblock's corner in its plane.
std::pair<int, int> Position(const Case& c, int block, int x, int y) {
  const int side = 8 / c.scale;
  const bool luma = block < 4;
  const int part = luma ? block / 2 : block % 2;
  const int partWidth = luma ? 2 * side : side;
  if (luma) x += block % 2 * side;

  // The plain 8-bit class at full size ignores the field flag in the bottom row and places its
  // blocks as frame blocks.
  const bool byFields = c.fieldDCT && !(c.bottomRow && c.eightBit && c.plain && c.scale == 1);
  // In the bottom row the lower blocks go to the right of the upper ones instead of beneath them.
  // At full size block 3 starts at x = 8 + 16 = 24, y = 0.
  if (!byFields) return c.bottomRow ? std::pair(x + part * partWidth, y) : std::pair(x, y + part * side);
  const int fieldLines = c.scale == 1 ? 4 : side;  // in the bottom row
  if (c.bottomRow && y >= fieldLines) x += partWidth, y -= fieldLines;
  // At reduced size only one field is shown, so its lines are adjacent and part no longer matters.
  return {x, c.scale == 1 ? 2 * y + part : y};
}

int PlaneOf(const Case& c, int block) {
  if (block < 4) return 0;
  // Blocks 4 and 5 belong to the last plane in the 10-bit classes and to the middle one in the
  // 8-bit classes, apart from this one SIMD case.
  const bool crFirst = !c.eightBit || (!c.plain && c.scale == 1 && c.bottomRow && c.fieldDCT);
  return (block < 6) == crFirst ? 2 : 1;
}

int PackedElement(const Case& c, int x, int y) {
  if (c.scale == 1 || !c.fieldDCT) return y * 8 / c.scale + x;
  // Quarter-size field blocks keep even lines from element 0 and odd lines from element 8, two
  // samples each: x = 1, y = 3 is element 8 + 2 + 1 = 11.
  return c.scale == 2 ? HalfElement(x, y) : y % 2 * 8 + y / 2 * 2 + x;
}

template <class Sample>
void Check(const Case& c) {
  const FactoryContext* const context = c.plain ? &kPlain : &kSimd;
  const auto dct = c.eightBit ? CreateInverseDCT8(context, c.scale) : CreateInverseDCT(context, c.scale);
  DCTInitParams params = {.fieldOrder = c.secondField ? BFO_Field2Only : BFO_Field1Only,
                          .resolution = static_cast<uint32_t>(c.scale),
                          .lines = kLines,
                          .width = kWidth,
                          .clampShift = true};
  const int pitch = kWidth / c.scale, lines = kLines / c.scale;
  const int corner = kTop / c.scale * pitch + kLeft / c.scale;
  // The offset is doubled at full size, and for the 8-bit classes at reduced size as well. At half
  // size the corner is 8 * 48 + 16 = 400, passed as 400 or 800.
  const IDCTLayoutInfo layout = {c.bottomRow, corner * (c.scale == 1 || c.eightBit ? 2u : 1u), c.fieldDCT};

  std::mt19937 random(5);
  std::array<Block<int16_t>, kBlocksPerMacroblock> coeffs, packed;
  std::array<uint8_t, kBlocksPerMacroblock> types;
  for (int k = 0; k < kBlocksPerMacroblock; ++k) {
    coeffs[k] = RandomBlock(random, 50 + 150 * (k % 2));
    packed[k] = Flat(-1);
    // At reduced size the blocks of both fields would land on the same samples, so those of the
    // hidden field are skipped. For the first field, blocks 0, 1, 4 and 6 remain.
    const bool shown = c.scale == 1 || !c.fieldDCT || (k < 4 ? k / 2 : k % 2) == c.secondField;
    types[k] = shown ? kMacroblockTypes[k] : 0;
  }

  // One luma plane and two chroma planes of half its width add up to twice the luma size.
  GuardedBuffer planes(2 * pitch * lines * sizeof(Sample)), expected(planes.size());
  dct->Init(&params);
  ASSERT_EQ(dct->Transform(coeffs[0].data(), packed.data(), 8, types.data(), &layout), kStageOk);
  params.directPlanes = true;
  dct->Init(&params);
  ASSERT_EQ(dct->Transform(coeffs[0].data(), planes.data(), 8, types.data(), &layout), kStageOk);

  const int planeStarts[] = {corner, pitch * lines + corner / 2, pitch * lines * 3 / 2 + corner / 2};
  const int side = 8 / c.scale, rows = c.scale > 1 && c.fieldDCT ? 2 * side : side;
  for (int k = 0; k < kBlocksPerMacroblock; ++k) {
    if (types[k] == kBlockSkipped) {
      EXPECT_EQ(packed[k], Flat(-1));
      continue;
    }
    const bool losesLastBit = !c.plain && !c.eightBit && c.scale == 4 && !c.fieldDCT && k < 4;
    for (int n = 0; n < side * rows; ++n) {
      const auto [x, y] = Position(c, k, n % side, n / side);
      // Block output has more fraction bits than the planes: a shift of 4 leaves 10-bit samples at
      // full size, and 6 leaves 8-bit ones at reduced size.
      const int sample = packed[k][PackedElement(c, n % side, n / side)] >> (c.scale == 1 ? 4 : 6);
      expected.data<Sample>()[planeStarts[PlaneOf(c, k)] + y * (k < 4 ? pitch : pitch / 2) + x] =
          static_cast<Sample>(losesLastBit ? sample & ~1 : sample);
    }
  }
  // Both buffers start with the same fill, so comparing them whole also catches a sample written
  // outside the macroblock.
  EXPECT_TRUE(std::ranges::equal(planes.bytes(), expected.bytes()));
}

TEST(Placement, PlanesHoldTheBlockOutputOfEveryKindOfMacroblock) {
  for (const int scale : {1, 2, 4}) {
    for (int flags = 0; flags < 32; ++flags) {
      const auto flag = [flags](int bit) { return (flags >> bit & 1) != 0; };
      const Case c = {flag(0), flag(1), scale, flag(2), flag(3), flag(4)};
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", flags " << flags);
      scale == 1 ? Check<uint16_t>(c) : Check<uint8_t>(c);
    }
  }
}

// The SIMD class transforms blocks in twos, and must not mix them up.
TEST(Placement, AReducedBlockIsTheSameAloneAsInAMacroblock) {
  const DCTInitParams params = {.resolution = RES_Half};
  const auto dct = CreateInverseDCT(&kSimd, RES_Half);
  dct->Init(&params);
  std::mt19937 random(6);
  const uint8_t types[] = {1, 2, 0, 1, 3, 1, 3, 2};
  std::array<Block<int16_t>, 11> coeffs;
  // Block 7 alone has large coefficients, so the two blocks of a pair can differ widely in
  // contrast. Eleven blocks leave one without a partner, and the eight types start again at block
  // 8.
  for (size_t k = 0; k < coeffs.size(); ++k) coeffs[k] = RandomBlock(random, k == 7 ? 500 : 50);

  auto together = coeffs;
  const IDCTLayoutInfo layout;
  dct->Transform(together[0].data(), together.data(), coeffs.size(), types, &layout);
  for (size_t k = 0; k < coeffs.size(); ++k) {
    EXPECT_EQ(together[k], TransformOne(*dct, coeffs[k], types[k % 8])) << k;
  }
}

}  // namespace
}  // namespace da100
