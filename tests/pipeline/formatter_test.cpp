/*
 * Checks what a formatter derives from its settings. Block starts follow the layout given to
 * CopyInfo, and a start that a layout does not set keeps its earlier value, so the order of calls
 * matters. Init makes a formatter ready and discards what the setters gave.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pipeline/input_formatter.h"
#include "pipeline/output_formatter.h"

namespace da100 {
namespace {

TEST(Formatter, FindsEachBlockByLayout) {
  // In turn on one formatter: the four-block layouts leave the lower blocks where they were.
  const struct {
    MacroblockLayout layout;
    std::vector<size_t> blocks;
  } cases[] = {
      {MBL_YYYYCrCrCbCb, {0, 1, 2, 3, 6, 7, 4, 5}},
      {MBL_YYCrCb8, {0, 1, 2, 3, 3, 7, 2, 5}},
      {MBL_YYCbCr8, {0, 1, 2, 3, 2, 7, 3, 5}},
      {MBL_YYYYCbCrCbCr, {0, 1, 2, 3, 4, 6, 5, 7}},
      {MBL_RGB12, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 6, 7, 2, 3, 8, 9, 4, 5, 10, 11}},
  };
  Formatter formatter;
  // Roles 5 and 7 depend on the order of the cases: the first layout sets them to blocks 7 and 5,
  // which stay through both four-block layouts until MBL_YYYYCbCrCbCr moves them to 6 and 7.
  for (const auto& c : cases) {
    FormatterInfo_t info;
    info.blockLayout = c.layout;
    formatter.CopyInfo(info);
    for (size_t role = 0; role < c.blocks.size(); ++role) {
      EXPECT_EQ(formatter.BlockStart(role), 64 * c.blocks[role]) << c.layout << " " << role;
    }
  }
}

TEST(Formatter, InitReplacesWhatTheSettersGave) {
  CDCTOutputFormatter formatter;
  formatter.SetRowBytes(2880);
  formatter.SetFieldGap(32);
  // SetRowBytes sets both row sizes, hence 2 * 2880 + 32 = 5792.
  EXPECT_EQ(formatter.Info().inRowBytes + formatter.Info().outRowBytes + formatter.Info().fieldGap, 5792u);
  EXPECT_FALSE(formatter.Ready());

  ASSERT_EQ(formatter.Init({}), kStageOk);
  EXPECT_EQ(formatter.Info().outRowBytes + formatter.Info().fieldGap, 0u);
  EXPECT_TRUE(formatter.Ready());
}

TEST(Formatter, AnOperationThatAClassLacksSucceedsWithAnyArguments) {
  CDCTOutputFormatter output;
  CDCTInputFormatter input;
  // Neither object has been through Init and the pointers are null, yet the answer is kStageOk and
  // not a refusal.
  for (const StageStatus status : {output.FormatBlocks(nullptr, nullptr, 1, nullptr),
                                   output.FormatLine(nullptr, nullptr, nullptr, nullptr, 0, 1, nullptr),
                                   output.FormatPlanes(nullptr, nullptr, nullptr, 1, nullptr),
                                   output.Reserved(), input.FormatLines(nullptr, nullptr, 0, 2, nullptr),
                                   input.FormatBlocks(nullptr, nullptr, 1, nullptr)}) {
    EXPECT_EQ(status, kStageOk);
  }
}

}  // namespace
}  // namespace da100
