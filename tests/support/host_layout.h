// Where and how a host buffer holds its pixels, written out plainly and apart from the formatters: the size
// of a buffer, and the means to paint and to read one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "host/stand_in_host.h"

namespace da100 {

struct TestStandard {
  uint32_t id;
  DF_SignalStandard_t signal;
  int fullWidth;
  int codedWidth;
  int lines;
  uint32_t frameBytes;
};

inline constexpr TestStandard k1080i50{2400, SS_1080i, 1920, 1440, 1080, 576'000};
inline constexpr TestStandard k1080i60{2401, SS_1080i, 1920, 1280, 1080, 480'000};
inline constexpr TestStandard k720p60{2402, SS_720p, 1280, 960, 720, 240'000};
inline constexpr TestStandard k720p50{2403, SS_720p, 1280, 960, 720, 288'000};
inline constexpr std::array kTestStandards = {k1080i50, k1080i60, k720p60, k720p50};

// Gamma-corrected, from black at 0 to white at 1.
struct Color {
  double r, g, b;
};

// A pixel in 10-bit studio codes (black 64, white 940): Y', Cb, Cr or R', G', B', as the layout has it.
using PixelCodes = std::array<double, 3>;

class HostLayout {
 public:
  // Rows are `padding` bytes longer than the format's own, and two stored fields `gapRows` rows apart.
  HostLayout(const TestStandard& standard, const PixelFormat& format, size_t padding = 0, size_t gapRows = 0);

  const TestStandard& Standard() const { return standard_; }
  const PixelFormat& Format() const { return format_; }
  int Width() const { return width_; }
  int Rows() const { return rows_; }  // of both stored fields together
  uint32_t RowBytes() const { return static_cast<uint32_t>(rowBytes_); }
  uint32_t FieldGap() const { return static_cast<uint32_t>(fieldGap_); }
  size_t Size() const;

  // The line of the full frame that a row shows; at a reduced resolution, the first of them in its field.
  int LineOf(int row) const;

  PixelCodes CodesOf(Color color) const;
  PixelCodes Read(const uint8_t* buffer, int row, int x) const;
  // Y'CbCr takes its chroma from the even pixels. 2.14 R'G'B' is painted at the levels that an encode
  // expects, and read at those that a decode gives; they are not the same.
  void PaintRow(uint8_t* buffer, int row, const std::function<Color(int x)>& colorAt) const;
  void CopyRow(uint8_t* buffer, int from, int to) const;

  // Whether the padding of every row and the gap hold nothing but `fill`. A decode may clear v210 padding.
  bool PaddingHolds(const uint8_t* buffer, uint8_t fill) const;

 private:
  bool IsRgb() const { return format_.colorSpace == CS_RGB; }
  bool HasLowBits() const { return format_.componentType == CT_10Bit_2_8; }
  size_t LineBytes() const;
  size_t RegionBytes() const;
  size_t RegionOffset(int row) const;
  size_t RowOffset(int row) const;
  size_t LowBitsOffset(int row) const;
  int SampleIndex(int x, int component) const;
  double ReadSample(const uint8_t* buffer, int row, int index, bool chroma) const;
  void WriteSample(uint8_t* buffer, int row, int index, bool chroma, double code) const;

  TestStandard standard_;
  PixelFormat format_;
  int width_;
  int rows_;
  int regions_;      // 2 when the fields are stored one after the other
  int firstLine_;    // of the first row: 0 or 1
  int linesPerRow_;  // from one row of a region to the next
  size_t rowBytes_;
  size_t fieldGap_;
};

}  // namespace da100
