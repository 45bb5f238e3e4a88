/*
 * Checks the copying of line pairs and the painting of black lines against small buffers. Copies
 * are read back as strings; black is read back through a layout that knows the format, or as raw
 * words where the fill has levels of its own. Unsupported formats are judged by their result
 * alone.
 */
#include "codec/dormant/line_helpers.h"

#include <gtest/gtest.h>

#include "support/guarded_buffer.h"
#include "support/host_layout.h"

namespace da100 {
namespace {

TEST(CopyLines, CopiesLinesAsLongAsTheDestinations) {
  // The source lines are 3 bytes long. A destination stride of 2 takes ab and de, and a stride of
  // 4 copies nothing, since a line would need a byte past its source.
  const auto copy = [](size_t destinationStride, LineCopyMode mode) {
    std::string lines = "........";
    CopyLines(reinterpret_cast<const uint8_t*>("abcdef"), 3, reinterpret_cast<uint8_t*>(lines.data()),
              destinationStride, 2, mode);
    return lines;
  };
  EXPECT_EQ(copy(3, LineCopyMode::kStraight), "abcdef..");
  EXPECT_EQ(copy(2, LineCopyMode::kStraight), "abde....");
  EXPECT_EQ(copy(3, LineCopyMode::kSwapPairs), "defabc..");
  EXPECT_EQ(copy(4, LineCopyMode::kStraight), "........");
}

CodecResult Fill(const PixelFormat& pixels, uint8_t* lines, uint32_t width, int32_t count, size_t stride) {
  return FillBlackLines({.colorSpace = pixels.colorSpace,
                         .colorComponentOrder = pixels.componentOrder,
                         .componentType = pixels.componentType},
                        lines, width, count, stride);
}

TEST(FillBlackLines, PaintsBlackInEachLayout) {
  const PixelFormat formats[] = {
      {CT_UCHAR, CS_YCbCr709, CCO_YCbYCr}, {CT_USHORT_10_6, CS_YCbCr601}, {CT_USHORT_2_14}, {CT_V210},
      {CT_UCHAR, CS_RGB, CCO_ARGB},        {CT_SHORT, CS_RGB, CCO_BGRA},
  };
  for (const PixelFormat& format : formats) {
    const HostLayout layout({0, SS_Custom, 48, 48, 2, 0}, format, 16);
    GuardedBuffer lines(layout.Size());
    EXPECT_EQ(Fill(format, lines.data(), 48, 2, layout.RowBytes()), CMR_Success);
    // The last pixel of the last line is read, so a fill that stops early shows.
    EXPECT_EQ(layout.Read(lines.data(), 1, 47), layout.CodesOf({0, 0, 0})) << &format - formats;
    EXPECT_TRUE(layout.PaddingHolds(lines.data(), GuardedBuffer::kFill));
  }
}

TEST(FillBlackLines, HasItsOwnLevelsInThreeWordLayouts) {
  using Words = std::array<uint16_t, 4>;
  const std::pair<PixelFormat, Words> cases[] = {
      {{CT_UCHAR_10BitIn}, {128, 16, 128, 16}},
      {{CT_UCHAR_10BitIn, CS_RGB, CCO_BGRA}, {16, 16, 16, 0}},
      {{CT_USHORT_2_14, CS_RGB, CCO_ARGB}, {16384, 1024, 1024, 1024}},
  };
  for (const auto& [format, black] : cases) {
    Words words{1, 1, 1, 1};
    // Four words are two YCbCr pixels or one RGB pixel; with a single line the stride of 0 does no
    // harm.
    Fill(format, reinterpret_cast<uint8_t*>(words.data()), format.colorSpace == CS_RGB ? 1 : 2, 1, 0);
    EXPECT_EQ(words, black);
  }
}

TEST(FillBlackLines, SaysWhatItHasNoBlackFor) {
  // The null pointer is not written through, because the format is refused first; with no lines,
  // as in the last case, even an unsupported format succeeds.
  EXPECT_EQ(Fill({CT_UCHAR, CS_SingleComponent}, nullptr, 6, 1, 0), CMR_UnknownColorSpace);
  EXPECT_EQ(Fill({CT_UCHAR, CS_RGB, CCO_RGB}, nullptr, 6, 1, 0), CMR_UnknownComponentOrder);
  EXPECT_EQ(Fill({CT_V210, CS_YCbCr709, CCO_YCbYCr}, nullptr, 6, 1, 0), CMR_UnknownComponentType);
  EXPECT_EQ(Fill({CT_FLOAT, CS_RGB, CCO_ARGB}, nullptr, 6, 1, 0), CMR_UnknownComponentType);
  EXPECT_EQ(Fill({CT_FLOAT}, nullptr, 6, 0, 0), CMR_Success);
}

}  // namespace
}  // namespace da100
