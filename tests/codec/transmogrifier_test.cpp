/*
 * Checks how a host's buffer is passed on through a second descriptor that points at the same
 * memory. Formats have to be set first; until then the pointer handed over is null. Row bytes
 * given as 0 are worked out from the raster.
 */
#include "codec/transmogrifier.h"

#include <gtest/gtest.h>

#include "host/stand_in_host.h"

namespace da100 {
namespace {

class Transmogrifier : public testing::Test {
 protected:
  CodecResult SetFormats(DF_SignalStandard_t codecStandard, const PixelFormat& pixels) {
    const auto compressed = host_.MakeCompressedFormat(2400, codecStandard);
    compressed->SetValue(kDFAttr_CodedWidth, 1440);
    compressed->SetValue(kDFAttr_CodedHeight, 540);
    return transmogrifier_.SetDataFormats(*compressed, *host_.MakeUncompressedFormat(SS_1080i, pixels),
                                          CO_Decode);
  }

  InterfacePtr<IBufferDescriptor> Lend(uint32_t rowBytes) {
    // The source claims 1000 bytes but has one, so Transform() may only pass on the address and
    // must not touch the pixels.
    const auto source = host_.Describe(&pixel_, 1000, rowBytes, 32);
    source->SetValue(kBDAttr_Flag1, kMoxTrue);
    source->SetValue(kBDAttr_Flag2, kMoxTrue);
    auto destination = host_.MakeEmptyDescriptor();
    EXPECT_EQ(transmogrifier_.Transform(*source, *destination), CMR_Success);
    return destination;
  }

  StandInHost host_;
  CTransmogrifier transmogrifier_;
  uint8_t pixel_ = 0;
};

TEST_F(Transmogrifier, LendsTheHostsBufferOnceFormatsAreSet) {
  EXPECT_EQ(SetFormats(SS_1080i, {.fieldOrder = BFO_InterleavedSD}), CMR_RasterNotFound);
  // `this` is the answer for an absent attribute, so a null here means that null was really
  // stored.
  EXPECT_EQ(Lend(7680)->GetValueOr(kBDAttr_Data, this), nullptr);
  EXPECT_EQ(Lend(7680)->GetValueOr(kBDAttr_Flag2), kMoxTrue);

  ASSERT_EQ(SetFormats(SS_1080i, {}), CMR_Success);
  const auto lent = Lend(7680);
  EXPECT_EQ(lent->GetValueOr(kBDAttr_Data), &pixel_);
  EXPECT_EQ(lent->GetValueOr(kBDAttr_RowBytes), 7680u);
  EXPECT_EQ(lent->GetValueOr(kBDAttr_FieldGap), 32u);
  EXPECT_EQ(lent->GetValueOr(kBDAttr_DataSize), 1000u);
  EXPECT_EQ(lent->GetValueOr(kBDAttr_Flag1), kMoxTrue);
}

TEST_F(Transmogrifier, SuppliesTheRowBytesOfTheRaster) {
  // v210 packs 6 pixels into 16 bytes: 1920 / 6 x 16 = 5120. The custom raster takes its width
  // from the coded 1440, with four 16-bit components to a pixel.
  const struct {
    DF_SignalStandard_t codecStandard;
    PixelFormat pixels;
    uint32_t rowBytes;
  } cases[] = {
      {SS_1080i, {CT_V210}, 5120},
      {SS_1080i, {.raster = RGT_NativeCompressed, .resolution = RES_Half}, 1440},
      {SS_Custom, {CT_SHORT, CS_RGB, CCO_ARGB}, 1440 * 8},
  };
  for (const auto& [codecStandard, pixels, rowBytes] : cases) {
    ASSERT_EQ(SetFormats(codecStandard, pixels), CMR_Success);
    EXPECT_EQ(Lend(0)->GetValueOr(kBDAttr_RowBytes), rowBytes);
  }
}

}  // namespace
}  // namespace da100
