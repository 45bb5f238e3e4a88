// A 525-line host (243 lines a field from lines 21 and 283, 5 canonical lines) against coded rasters that
// start elsewhere. Every row is filled with its own number, so a buffer reads as a list of where its rows
// came from.
#include "codec/dormant/line_layout_transmogrifier.h"

#include <gtest/gtest.h>

#include "codec/formats/field_orders.h"
#include "host/stand_in_host.h"
#include "support/guarded_buffer.h"

namespace da100 {
namespace {

// 720 pixels at 2 bytes each.
constexpr uint32_t kRowBytes = 1440;
constexpr int kBlack = -1;

// Row numbers, built from runs.
struct Rows : std::vector<int> {
  Rows& Black(int count) {
    insert(end(), count, kBlack);
    return *this;
  }
  Rows& From(int first, int count) {
    for (int i = 0; i < count; ++i) push_back(first + i);
    return *this;
  }
};

void NumberRows(void* rows, int count) {
  for (int row = 0; row < count; ++row) {
    std::fill_n(static_cast<uint16_t*>(rows) + row * kRowBytes / 2, kRowBytes / 2, row);
  }
}

Rows ReadRows(const void* rows, int count) {
  // Bytes 128 and 16 in memory order on a little-endian machine, black chroma then luma. Read as a
  // number it is 4224, above the row numbers used here, so black can't pass for a row.
  constexpr uint16_t kBlackSamples = 16 << 8 | 128;
  Rows numbers;
  for (int row = 0; row < count; ++row) {
    // The last sample of a row stands for the row, so a copy that stops short is noticed.
    const uint16_t last = static_cast<const uint16_t*>(rows)[(row + 1) * kRowBytes / 2 - 1];
    numbers.push_back(last == kBlackSamples ? kBlack : last);
  }
  return numbers;
}

class LineLayouts : public testing::Test {
 protected:
  // The coded fields have `lines` lines, and start `offset1` and `offset2` lines below the host's.
  CodecResult SetFormats(CodecOperation_t operation, const PixelFormat& pixels, int offset1, int offset2,
                         uint32_t lines = 240, DF_SignalStandard_t standard = SS_525) {
    // The field order is dereferenced, so a caller has to set it.
    const bool progressive = IsOneOf(*pixels.fieldOrder, kAllLinesOrders | kAlternateLinesOrders);
    const auto compressed = host_.MakeCompressedFormat(1, standard);
    compressed->SetValue(kDFAttr_CodedWidth, 720);
    compressed->SetValue(kDFAttr_FieldCount, progressive ? 1 : 2);
    compressed->SetValue(kDFAttr_CodedHeight, progressive ? 2 * lines : lines);
    compressed->SetValue(kDFAttr_Field1FirstLine, (progressive ? 41 : 21) + offset1);
    compressed->SetValue(kDFAttr_Field2FirstLine, progressive ? 0 : 283 + offset2);
    return transmogrifier_.SetDataFormats(*compressed, *host_.MakeUncompressedFormat(SS_525, pixels),
                                          operation);
  }

  static PixelFormat Canonical(DF_BufferFieldOrder_t order) {
    return {.raster = RGT_HarbellCanonical, .fieldOrder = order};
  }

  uint8_t* Transform(IBufferDescriptor& pixels) {
    EXPECT_EQ(transmogrifier_.Transform(pixels, *coded_), CMR_Success);
    return static_cast<uint8_t*>(coded_->GetValueOr(kBDAttr_Data));
  }

  StandInHost host_;
  CLMTransmogrifier transmogrifier_;
  // Transform writes the address and gap of the coded rows here, and ReverseTransform is given the
  // same descriptor afterwards.
  const InterfacePtr<IBufferDescriptor> coded_ = host_.MakeEmptyDescriptor();
};

TEST_F(LineLayouts, CodedLinesInsideTheHostsAreUsedInPlace) {
  ASSERT_EQ(SetFormats(CO_Decode, Canonical(BFO_Field2First), 2, 1), CMR_Success);
  // Field 2 comes first: 5 canonical and 243 picture lines, then one spare row between the fields,
  // then field 1 likewise, so 248 + 1 + 248 rows.
  GuardedBuffer buffer(497 * kRowBytes);
  const auto pixels = host_.Describe(buffer.data(), buffer.size(), 0, kRowBytes);
  NumberRows(buffer.data(), 497);

  // Field 2 is coded from one line below the host's start, so 5 + 1 rows are skipped. The gap is
  // the 2 lines left of field 2, the spare row, and the 5 + 2 rows ahead of field 1.
  EXPECT_EQ(Transform(*pixels), buffer.data() + 6 * kRowBytes);
  EXPECT_EQ(coded_->GetValueOr(kBDAttr_FieldGap), (2 + 1 + 7) * kRowBytes);
  EXPECT_EQ(coded_->GetValueOr(kBDAttr_DataSize), 491 * kRowBytes);
  // The reverse step blackens the host rows that the coded raster doesn't cover, but row 248,
  // between the fields, keeps its number.
  EXPECT_EQ(transmogrifier_.ReverseTransform(*coded_, *pixels), CMR_Success);
  EXPECT_EQ(ReadRows(buffer.data(), 497),
            Rows().Black(6).From(6, 240).Black(2).From(248, 1).Black(7).From(256, 240).Black(1));
}

TEST_F(LineLayouts, CodedLinesAboveTheHostsGoThroughTheBlock) {
  for (const _moxBool withCanonicalLines : {kMoxFalse, kMoxTrue}) {
    const int extra = withCanonicalLines ? 10 : 0;
    GuardedBuffer buffer(496 * kRowBytes);
    const auto pixels = host_.Describe(buffer.data(), buffer.size());
    pixels->SetValue(kBDAttr_Flag1, withCanonicalLines);

    // Seven lines up in each of two interleaved fields is 14 rows. With the flag set, the 10
    // canonical rows fill the lower part of that and leave 4 black; without it they are passed
    // over and 14 are black. The block's tail is 512 - 14 - 486 = 12 black rows.
    ASSERT_EQ(SetFormats(CO_Encode, Canonical(BFO_Interleaved), -7, -7, 256), CMR_Success);
    NumberRows(buffer.data(), 496);
    EXPECT_EQ(ReadRows(Transform(*pixels), 512),
              Rows().Black(14 - extra).From(10 - extra, 486 + extra).Black(12));

    // Coded row 14 lands on the first picture row; 496 - 14 = 482 rows remain for the 486 of the
    // picture, so 4 end up black.
    ASSERT_EQ(SetFormats(CO_Decode, Canonical(BFO_Interleaved), -7, -7, 248), CMR_Success);
    NumberRows(Transform(*pixels), 496);
    EXPECT_EQ(transmogrifier_.ReverseTransform(*coded_, *pixels), CMR_Success);
    EXPECT_EQ(ReadRows(buffer.data(), 496), Rows().Black(10 - extra).From(14 - extra, 482 + extra).Black(4));
  }
}

TEST_F(LineLayouts, BothPlanesOfTheSplitLayoutAreGathered) {
  const PixelFormat format{.componentType = CT_10Bit_2_8, .fieldOrder = BFO_Interleaved};
  ASSERT_EQ(SetFormats(CO_Encode, format, 2, 2), CMR_Success);
  // A row has 1440 high bytes and 360 bytes of low bits; the low-bit plane of all 486 rows comes
  // first. Starting 2 lines down in both fields skips 4 rows of either plane.
  std::vector<uint8_t> buffer(486 * kRowBytes * 5 / 4);
  buffer[4 * kRowBytes / 4] = 0xE4;
  NumberRows(&buffer[486 * kRowBytes / 4], 486);

  const uint8_t* block = Transform(*host_.Describe(buffer.data(), buffer.size()));
  EXPECT_EQ(block[0], 0xE4);
  EXPECT_EQ(ReadRows(block + 480 * kRowBytes / 4, 480), Rows().From(4, 480));
}

// The guard bytes and the sanitizers judge this one, with the test writing every byte that an engine would.
TEST_F(LineLayouts, NoLayoutLeavesItsBuffers) {
  for (const RasterInfo_t& raster : kRasterGeometryTable) {
    if (raster.signalStandard != SS_525) continue;
    const bool oneField = IsOneOf(raster.fieldOrder, kOneFieldOrders | kAlternateLinesOrders);
    const uint32_t rows =
        (raster.lineCount + raster.canonicalExtraLines) * (oneField ? 1 : raster.fieldCount);
    const uint32_t codedRows = !oneField ? 480 : raster.resolution == RES_Quarter ? 120 : 240;
    // The spare 64 bytes make the row pitch differ from the picture's width.
    const uint32_t rowBytes = raster.width * 2 + 64;
    PixelFormat format = Canonical(raster.fieldOrder);
    format.resolution = raster.resolution;
    // Offsets of 1000 either way put the coded lines wholly outside the host's.
    for (const int offset : {-1000, -3, 0, 3, 9, 1000}) {
      SCOPED_TRACE(testing::Message() << raster.resolution << " " << raster.fieldOrder << " " << offset);
      ASSERT_EQ(SetFormats(CO_Encode, format, offset, offset), CMR_Success);
      GuardedBuffer buffer(rows * rowBytes);
      const auto pixels = host_.Describe(buffer.data(), buffer.size(), rowBytes);
      uint8_t* coded = Transform(*pixels);
      EXPECT_EQ(coded_->GetValueOr(kBDAttr_RowBytes), rowBytes);
      std::fill_n(coded, codedRows * rowBytes + coded_->GetValueOr(kBDAttr_FieldGap), 0);
      EXPECT_EQ(transmogrifier_.ReverseTransform(*coded_, *pixels), CMR_Success);

      pixels->SetValue(kBDAttr_DataSize, buffer.size() - 1);
      EXPECT_EQ(transmogrifier_.Transform(*pixels, *coded_), CMR_InvalidParameter);
    }
  }
}

TEST_F(LineLayouts, TheCodedRasterPassesThrough) {
  ASSERT_EQ(SetFormats(CO_Decode, {.raster = RGT_NativeCompressed, .fieldOrder = BFO_Interleaved}, -7, -7),
            CMR_Success);
  // Sixteen bytes can't hold a row; they are enough because this raster's buffer is handed on by
  // address and left as it is.
  GuardedBuffer buffer(16);
  const auto pixels = host_.Describe(buffer.data(), buffer.size());
  EXPECT_EQ(Transform(*pixels), buffer.data());
  EXPECT_EQ(transmogrifier_.ReverseTransform(*coded_, *pixels), CMR_Success);
  EXPECT_TRUE(buffer.Untouched());
}

TEST_F(LineLayouts, NamesWhatItCannotServe) {
  const auto onCustomRaster = [&](const PixelFormat& pixels) {
    return transmogrifier_.SetDataFormats(*host_.MakeCompressedFormat(1, SS_Custom),
                                          *host_.MakeUncompressedFormat(SS_Custom, pixels), CO_Decode);
  };
  EXPECT_EQ(onCustomRaster({.raster = RGT_HarbellCanonical}), CMR_UnknownRasterGeometry);
  EXPECT_EQ(onCustomRaster({.resolution = DF_Resolution_t{8}}), CMR_UnknownResolution);
  EXPECT_EQ(onCustomRaster({.resolution = RES_Half, .fieldOrder = BFO_Interleaved}), CMR_UnknownFieldOrder);
  EXPECT_EQ(onCustomRaster({.fieldOrder = DF_BufferFieldOrder_t{3}}), CMR_UnknownFieldOrder);
  EXPECT_EQ(SetFormats(CO_Decode, Canonical(BFO_Interleaved), 0, 0, 0x80000000), CMR_OutOfMemory);
  EXPECT_EQ(SetFormats(CO_Decode, Canonical(BFO_Interleaved), 0, 0, 240, SS_625), CMR_RasterMismatch);

  // Valid formats are set first, so the failure below comes from the injected throw.
  ASSERT_EQ(SetFormats(CO_Decode, Canonical(BFO_Interleaved), 0, 0), CMR_Success);
  host_.Inject({.call = HostCall::kGetValue, .effect = FaultEffect::kThrow});
  EXPECT_EQ(transmogrifier_.ReverseTransform(*coded_, *coded_), CMR_ReverseTransformFailed);
}

}  // namespace
}  // namespace da100
