/*
 * Works out where each sample of a picture lies in a host buffer, and converts between colours and
 * stored samples by way of 10-bit video codes. The constructor reduces a standard and a pixel
 * format to rows, regions and strides, on which the offset methods rest. Painting goes through
 * CodesOf, SampleIndex and WriteSample, and reading through SampleIndex and ReadSample.
 */
#include "support/host_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace da100 {
namespace {

constexpr uint32_t kSeparateFields =
    BFO_Field1First | BFO_Field2First | BFO_EvenLinesFirst | BFO_OddLinesFirst;
constexpr uint32_t kOneField = BFO_Field1Only | BFO_Field2Only | BFO_EvenLinesOnly | BFO_OddLinesOnly;
constexpr uint32_t kStartsOnOddLine = BFO_Field2First | BFO_Field2Only | BFO_OddLinesFirst | BFO_OddLinesOnly;

constexpr double kOne2_14 = 16384;

// The fixed-point and float layouts count from black or from neutral chroma, in units of the nominal range.
double Origin(bool chroma) { return chroma ? 512 : 64; }
// Luma and R'G'B' run from 64 to 940. Chroma levels run from -0.5 to 0.5, which gives 64 to 960
// around 512.
double Range(bool chroma) { return chroma ? 896 : 876; }

template <class T>
T Load(const uint8_t* row, int index) {
  // memcpy works at any address, and padding can leave a row unaligned for T.
  T value;
  std::memcpy(&value, row + index * sizeof(T), sizeof(T));
  return value;
}

template <class T>
void Store(uint8_t* row, int index, T value) {
  std::memcpy(row + index * sizeof(T), &value, sizeof(T));
}

template <class T>
void StoreBits(uint8_t* row, int index, int shift, uint32_t mask, uint32_t bits) {
  Store<T>(row, index, (Load<T>(row, index) & ~(mask << shift)) | (bits & mask) << shift);
}

}  // namespace

HostLayout::HostLayout(const TestStandard& standard, const PixelFormat& format, size_t padding,
                       size_t gapRows)
    : standard_(standard), format_(format) {
  const uint32_t order =
      format.fieldOrder.value_or(format.resolution == RES_Full ? BFO_Interleaved : BFO_Field1Only);
  // A field already has half the lines, so a resolution divisor of 2 doesn't halve it again: 1080
  // lines give 540 rows, not 270.
  const int rowsDivisor = std::max<int>(format.resolution, order & kOneField ? 2 : 1);
  width_ =
      (format.raster == RGT_NativeCompressed ? standard.codedWidth : standard.fullWidth) / format.resolution;
  rows_ = standard.lines / rowsDivisor;
  regions_ = order & kSeparateFields ? 2 : 1;
  firstLine_ = order & kStartsOnOddLine ? 1 : 0;
  linesPerRow_ = rowsDivisor * regions_;
  rowBytes_ = LineBytes() + padding;
  fieldGap_ = regions_ == 2 ? gapRows * rowBytes_ : 0;
}

// V210 packs 48 pixels into 128 bytes: 1280 pixels round up to 27 blocks, or 3456 bytes. For
// CT_10Bit_2_8 the result leaves out the low bits, which take a quarter as much in a place of
// their own.
size_t HostLayout::LineBytes() const {
  const size_t samples = width_ * (IsRgb() ? 4 : 2);
  switch (format_.componentType) {
    case CT_V210: return (width_ + 47) / 48 * 128;
    case CT_UCHAR:
    case CT_10Bit_2_8: return samples;
    case CT_FLOAT: return samples * 4;
    default: return samples * 2;
  }
}

size_t HostLayout::RegionBytes() const { return rows_ / regions_ * rowBytes_ * (HasLowBits() ? 5 : 4) / 4; }

size_t HostLayout::Size() const { return regions_ * RegionBytes() + fieldGap_; }

size_t HostLayout::RegionOffset(int row) const {
  return row / (rows_ / regions_) * (RegionBytes() + fieldGap_);
}

// Counts back from the end of the region, because the low bits, if there are any, come first. With
// them, 540 rows of 3840 bytes make a region of 2592000 bytes, and row 0 starts at 518400. Without
// them it starts at 0.
size_t HostLayout::RowOffset(int row) const {
  return RegionOffset(row) + RegionBytes() - (rows_ / regions_ - row % (rows_ / regions_)) * rowBytes_;
}

size_t HostLayout::LowBitsOffset(int row) const {
  return RegionOffset(row) + row % (rows_ / regions_) * rowBytes_ / 4;
}

int HostLayout::LineOf(int row) const {
  const int regionRows = rows_ / regions_;
  return row % regionRows * linesPerRow_ + (firstLine_ ^ row / regionRows);
}

// Pixel 3 in CCO_CbYCrY order has its luma at 7, and shares Cb at 4 and Cr at 6 with pixel 2.
int HostLayout::SampleIndex(int x, int component) const {
  if (IsRgb()) return 4 * x + (format_.componentOrder == CCO_ARGB ? 1 + component : 2 - component);
  const int lumaSlot = format_.componentOrder == CCO_CbYCrY || format_.componentType == CT_V210 ? 1 : 0;
  return component == 0 ? 2 * x + lumaSlot : x / 2 * 4 + 2 * component - 1 - lumaSlot;
}

// The divisors bring the largest colour difference to 0.5. Pure blue has y = kb, so its Cb level
// is 0.5 and its code 512 + 448 = 960.
PixelCodes HostLayout::CodesOf(Color color) const {
  const auto code = [](double level, bool chroma) { return Origin(chroma) + Range(chroma) * level; };
  if (IsRgb()) return {code(color.r, false), code(color.g, false), code(color.b, false)};
  const double kr = format_.colorSpace == CS_YCbCr601 ? 0.299 : 0.2126;
  const double kb = format_.colorSpace == CS_YCbCr601 ? 0.114 : 0.0722;
  const double y = kr * color.r + (1 - kr - kb) * color.g + kb * color.b;
  return {code(y, false), code((color.b - y) / (2 - 2 * kb), true), code((color.r - y) / (2 - 2 * kr), true)};
}

double HostLayout::ReadSample(const uint8_t* buffer, int row, int index, bool chroma) const {
  const uint8_t* samples = buffer + RowOffset(row);
  switch (format_.componentType) {
    case CT_UCHAR: return samples[index] * 4;
    case CT_USHORT_2_14: return Origin(chroma) + Range(chroma) * Load<int16_t>(samples, index) / kOne2_14;
    case CT_FLOAT: return Origin(chroma) + Range(chroma) * Load<float>(samples, index);
    // Three samples share a word, the first in the lowest bits: index 4 is in word 1, bits 10 to
    // 19.
    case CT_V210: return Load<uint32_t>(samples, index / 3) >> index % 3 * 10 & 1023;
    case CT_10Bit_2_8:
      return samples[index] * 4 + (buffer[LowBitsOffset(row) + index / 4] >> index % 4 * 2 & 3);
    default: return Load<uint16_t>(samples, index) / 64.0;
  }
}

void HostLayout::WriteSample(uint8_t* buffer, int row, int index, bool chroma, double code) const {
  uint8_t* samples = buffer + RowOffset(row);
  const double level = IsRgb() ? code / 1024 : (code - Origin(chroma)) / Range(chroma);
  const auto tenBits = static_cast<uint32_t>(std::lround(code));
  switch (format_.componentType) {
    case CT_UCHAR: return Store<uint8_t>(samples, index, std::lround(code / 4));
    case CT_USHORT_2_14: return Store<int16_t>(samples, index, std::lround(level * kOne2_14));
    case CT_FLOAT: return Store<float>(samples, index, level);
    case CT_V210: return StoreBits<uint32_t>(samples, index / 3, index % 3 * 10, 1023, tenBits);
    case CT_10Bit_2_8:
      // Code 721 is split into 180 here and 1 among the low bits.
      samples[index] = tenBits >> 2;
      return StoreBits<uint8_t>(buffer + LowBitsOffset(row), index / 4, index % 4 * 2, 3, tenBits);
    default: return Store<uint16_t>(samples, index, tenBits << 6);
  }
}

PixelCodes HostLayout::Read(const uint8_t* buffer, int row, int x) const {
  PixelCodes codes;
  for (int c = 0; c < 3; ++c) codes[c] = ReadSample(buffer, row, SampleIndex(x, c), !IsRgb() && c > 0);
  return codes;
}

void HostLayout::PaintRow(uint8_t* buffer, int row, const std::function<Color(int)>& colorAt) const {
  for (int x = 0; x < width_; ++x) {
    const PixelCodes codes = CodesOf(colorAt(x));
    // The even pixel of a pair supplies the chroma for both, and the odd one adds only its luma.
    const int components = IsRgb() || x % 2 == 0 ? 3 : 1;
    for (int c = 0; c < components; ++c)
      WriteSample(buffer, row, SampleIndex(x, c), !IsRgb() && c > 0, codes[c]);
  }
}

void HostLayout::CopyRow(uint8_t* buffer, int from, int to) const {
  // Copies the samples but not the padding, whose fill PaddingHolds looks for.
  std::memcpy(buffer + RowOffset(to), buffer + RowOffset(from), LineBytes());
  if (HasLowBits()) std::memcpy(buffer + LowBitsOffset(to), buffer + LowBitsOffset(from), LineBytes() / 4);
}

bool HostLayout::PaddingHolds(const uint8_t* buffer, uint8_t fill) const {
  const auto holds = [&](size_t offset, size_t count) {
    return std::all_of(buffer + offset, buffer + offset + count,
                       [fill](uint8_t byte) { return byte == fill; });
  };
  const size_t padding = format_.componentType == CT_V210 ? 0 : rowBytes_ - LineBytes();
  for (int row = 0; row < rows_; ++row) {
    if (!holds(RowOffset(row) + LineBytes(), padding)) return false;
    if (HasLowBits() && !holds(LowBitsOffset(row) + LineBytes() / 4, padding / 4)) return false;
  }
  // The gap follows the first region. With a single region it is 0 bytes long, and the check
  // passes.
  return holds(RegionBytes(), fieldGap_);
}

}  // namespace da100
