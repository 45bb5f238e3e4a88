// A class's blocks must hold the samples of its lines, which have tests of their own.
#include <functional>

#include "formatters/input/input_fixture.h"

namespace da100 {
namespace {

constexpr uint32_t kCount = 3;  // which passes through the three phases of v210

// One block: what its row holds in a column, given the macroblock's first pixel.
using Block = std::function<int(int x, int row, int column)>;

class BlockModel {
 public:
  using Component = int (Planes::*)(int, int) const;

  explicit BlockModel(InputHost& host) {
    host.FillWithNoise();
    planes_ = host.Lines();
  }

  int At(Component component, int x, int line) const {
    return line < lines ? (planes_.*component)(x, line) : 511;
  }
  Block Of(Component component, int left, int top) const {
    const int step = component == &Planes::Y ? 1 : 2;
    return
        [=, this](int x, int row, int column) { return At(component, x + left + step * column, top + row); };
  }
  Block Luma(int left, int top) const { return Of(&Planes::Y, left, top); }

  Samples Of422() const {
    return Join(16, {Luma(0, 0), Luma(8, 0), Luma(0, 8), Luma(8, 8), Of(&Planes::Cr, 0, 0),
                     Of(&Planes::Cr, 0, 8), Of(&Planes::Cb, 0, 0), Of(&Planes::Cb, 0, 8)});
  }

  Samples Of420(std::array<int, 8> crLines, int cbLinesLater) const {
    const auto chroma = [&](Component component, int later) {
      return [=, this](int x, int row, int column) {
        return At(component, x + 2 * column, crLines[row] + later);
      };
    };
    return Join(16, {Luma(0, 0), Luma(8, 0), Luma(0, 8), Luma(8, 8), chroma(&Planes::Cr, 0),
                     chroma(&Planes::Cb, cbLinesLater)});
  }

  Samples Of411(bool split) const {
    const int left = split ? 0 : 16, top = split ? 8 : 0;
    const auto chroma = [&](Component component) {
      return [=, this](int x, int row, int column) {
        return column < 4 ? At(component, x + 4 * column, row)
                          : At(component, x + left + 4 * (column - 4), top + row);
      };
    };
    return Join(32, {Luma(0, 0), Luma(8, 0), Luma(left, top), Luma(left + 8, top), chroma(&Planes::Cr),
                     chroma(&Planes::Cb)});
  }

  static Samples Join(int width, const std::vector<Block>& blocks) {
    Samples samples;
    for (uint32_t macroblock = 0; macroblock < kCount; ++macroblock) {
      for (const Block& block : blocks) {
        for (int i = 0; i < 64; ++i) samples.push_back(block(macroblock * width, i / 8, i % 8));
      }
    }
    return samples;
  }

  int lines = 16;  // the others are padding

 private:
  Planes planes_;
};

// The plain 10-in-16 Y'CbCr class knows 4:2:0 by another code.
ChromaStructure Chroma420Of(InputClass c) {
  return c == Yuv(CT_USHORT_10_6, kPlain) ? kChroma420Lines : kChroma420Blocks;
}

TEST(BlockGather, PlacesEveryShape) {
  for (const InputClass c : AllClasses()) {
    for (const uint32_t fieldOrder : {BFO_Interleaved, BFO_Field2First}) {
      SCOPED_TRACE(testing::Message() << c << ", order " << fieldOrder);
      InputHost host(c, 96, 16);
      host.info.fieldOrder = fieldOrder;
      const BlockModel model(host);
      EXPECT_EQ(host.Blocks(kCount, kCount * 512), model.Of422());

      host.info.blockLayout = MBL_YYCbCr8;
      EXPECT_EQ(host.Blocks(kCount, kCount * 256),
                model.Join(16, {model.Luma(0, 0), model.Luma(8, 0), model.Of(&Planes::Cb, 0, 0),
                                model.Of(&Planes::Cr, 0, 0)}));

      host.info.blockLayout = MBL_YYYYCrCrCbCb;
      const auto sixBlocks = [&](ChromaStructure structure, const Samples& expected) {
        host.info.chromaStructure = structure;
        EXPECT_EQ(host.Blocks(kCount, kCount * 384),
                  c.type == CT_FLOAT ? Samples(kCount * 384, kUnwritten) : expected)
            << structure;
      };
      sixBlocks(Chroma420Of(c), c == Rgb(CT_USHORT_10_6, kSimd) ? model.Of420({0, 2, 4, 6, 8, 10, 12, 14}, 1)
                                                                : model.Of420({0, 1, 4, 5, 8, 9, 12, 13}, 2));
      sixBlocks(kChroma411Blocks, model.Of411(false));
      host.options.splitMacroblock = true;
      sixBlocks(kChroma411Blocks, model.Of411(true));
    }
  }
}

TEST(BlockGather, PadsBelowThePicture) {
  const struct {
    uint16_t missing;
    bool fieldsApart;
    int inPairs, inLines;
  } kCases[] = {{3, false, 14, 13}, {2, true, 8, 14}, {12, true, 4, 4}, {40, false, 0, 0}};
  for (const InputClass c : AllClasses()) {
    for (const auto& test : kCases) {
      SCOPED_TRACE(testing::Message() << c << ", missing " << test.missing);
      InputHost host(c, 48, 16);
      BlockModel model(host);
      model.lines = c.simd && c.type != CT_V210 && c.type != CT_10Bit_2_8 ? test.inLines : test.inPairs;
      if (!test.fieldsApart) host.info.fieldOrder = BFO_Field1First;
      host.info.fieldsApart = test.fieldsApart;
      host.info.firstRowOffset = test.missing;
      host.options.padRows = true;
      EXPECT_EQ(host.Blocks(kCount, kCount * 512), model.Of422());
      if (c.type == CT_FLOAT || c == Rgb(CT_USHORT_10_6, kSimd)) continue;
      host.info.chromaStructure = Chroma420Of(c);
      EXPECT_EQ(host.Blocks(kCount, kCount * 384), model.Of420({0, 1, 4, 5, 8, 9, 12, 13}, 2));
    }
  }
}

TEST(BlockGather, TrimsTheHalvesOf411AsItsClassDoes) {
  const struct {
    InputClass c;
    int leftLines, rightLines;
  } kCases[] = {{Rgb(CT_UCHAR, kPlain), 8, 8}, {Rgb(CT_UCHAR, kSimd), 6, 6}, {Rgb(CT_SHORT, kSimd), 8, 5}};
  for (const auto& test : kCases) {
    InputHost host(test.c, 32, 16);
    const BlockModel model(host);
    host.info.chromaStructure = kChroma411Blocks;
    host.info.firstRowOffset = 3;
    host.options.padRows = true;
    const Samples blocks = host.Blocks(1, 384);
    for (int row = 0; row < 8; ++row) {
      const bool left = row < test.leftLines, right = row < test.rightLines;
      EXPECT_EQ(blocks[8 * row], left ? model.At(&Planes::Y, 0, row) : 511) << test.c;
      EXPECT_EQ(blocks[128 + 8 * row], right ? model.At(&Planes::Y, 16, row) : 511) << test.c;
      EXPECT_EQ(blocks[256 + 8 * row + 7], left ? model.At(&Planes::Cr, right ? 28 : 14, row) : 511)
          << test.c;
    }
  }
}

TEST(BlockGather, KeepsSamplesUnsignedUnlessItsClassIgnoresThat) {
  for (const InputClass c : AllClasses()) {
    InputHost host(c, 16, 16);
    const BlockModel model(host);
    host.options.keepUnsigned = 2;
    const bool ignored = c.type == CT_USHORT_10_6 || c.type == CT_FLOAT;
    EXPECT_EQ(host.Blocks(1, 512)[0], model.At(&Planes::Y, 0, 0) + (ignored ? 0 : 512)) << c;
  }
}

TEST(BlockGather, PlainTentFilterRestartsAtEachMacroblockButNotAtItsHalf) {
  InputHost host(Rgb(CT_UCHAR, kPlain), 32, 16);
  host.info.tentFilter = true;
  host.Paint([](int x, int) { return Triple{0, 0, x < 16 ? 0 : 255}; });
  EXPECT_EQ(host.Blocks(2, 1024)[512 + 384], 1019 - 512);
  host.info.chromaStructure = kChroma411Blocks;
  EXPECT_EQ(host.Blocks(1, 384)[320 + 4], 892 - 512);
}

TEST(BlockGather, Plain10In16TruncatesWhereItsLinesRound) {
  InputHost host(Yuv(CT_USHORT_10_6, kPlain), 16, 16);
  std::ranges::fill(host.bytes, 0x20);
  EXPECT_EQ(host.Lines().Y(0, 0), 129 - 512);
  EXPECT_EQ(host.Blocks(1, 512)[0], 128 - 512);
}

TEST(BlockGather, SingleV210MacroblockStartsAtItsPhase) {
  InputHost host(Yuv(CT_V210, kSimd), 48, 16);
  host.FillWithNoise();
  const Samples row = host.Blocks(2, 1024);
  host.bytes.erase(host.bytes.begin(), host.bytes.begin() + 40);
  host.options.startPhase = 20;
  EXPECT_EQ(host.Blocks(1, 512), Samples(row.begin() + 512, row.end()));
}

TEST(BlockGather, RefusesWithoutAWrite) {
  for (const InputClass c : AllClasses()) {
    SCOPED_TRACE(c);
    const auto expect = [&](StageStatus status, auto change) {
      InputHost host(c, 32, 16);
      change(host.info);
      EXPECT_EQ(host.Blocks(1, 512, status), Samples(512, kUnwritten));
    };
    expect(kStageBadLayout, [](auto& info) { info.fieldOrder = BFO_Field1Only; });
    expect(c == Rgb(CT_SHORT, kPlain) ? kStageNotSupported : kStageOk,
           [](auto& info) { info.chromaStructure = ChromaStructure{16}; });
    expect(c.type == CT_FLOAT ? kStageOk : kStageNotSupported, [](auto& info) {
      info.chromaStructure = kChroma411Blocks;
      info.blockLayout = MBL_YYYYCbCbCrCr;
    });

    const InputHost host(c, 16, 16);
    int16_t block = 0;
    host.Blocks(0, 0);
    EXPECT_EQ(host.Create()->FormatBlocks(host.bytes.data(), &block, 1, &host.options), kStageNotReady);
    EXPECT_EQ(host.Ready()->FormatBlocks(nullptr, &block, 1, &host.options), kStageNullArgument);
    EXPECT_EQ(host.Ready()->FormatBlocks(host.bytes.data(), &block, 1, nullptr), kStageNullArgument);
  }
}

}  // namespace
}  // namespace da100
