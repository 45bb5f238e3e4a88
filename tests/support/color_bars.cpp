/*
 * Paints the bars into a host buffer and compares a buffer with them. Both directions go through
 * At, which works out a colour from the position and the picture line alone, so no reference
 * picture is stored. HostLayout turns rows into lines and colours into codes.
 */
#include "support/color_bars.h"

#include <cmath>
#include <map>
#include <sstream>

namespace da100 {
namespace {

constexpr int kBars = 8;
constexpr int kBandLines = 80;   // whole macroblocks
constexpr int kEdgeMargin = 48;  // pixels at full resolution that an edge's ringing can reach

int BarAt(int x, int width) { return x * kBars / width; }

// Clamping keeps the picture's own sides from counting as edges. At width 1920 with the full
// margin of 48, x 200 looks at 152 in bar 0 and 248 in bar 1, so it is near an edge.
bool IsNearAnEdge(int x, const HostLayout& layout) {
  const int margin = kEdgeMargin / layout.Format().resolution;
  const int width = layout.Width();
  return BarAt(std::max(x - margin, 0), width) != BarAt(std::min(x + margin, width - 1), width);
}

}  // namespace

Color ColorBars::At(int x, int width, int line) const {
  // White, yellow, cyan, green, magenta, red, blue, black.
  const int bar = (BarAt(x, width) + line / kBandLines) % kBars;
  const auto level = [&](bool on) { return (on ? 0.75 : 0) + line % 2 * secondFieldLift; };
  return {level(!(bar & 2)), level(!(bar & 4)), level(!(bar & 1))};
}

void ColorBars::Paint(const HostLayout& layout, uint8_t* buffer) const {
  // Rows with the same shift and line parity look alike, so at most 8 * 2 are painted and the rest
  // are copied.
  std::map<std::pair<int, int>, int> paintedRows;
  for (int row = 0; row < layout.Rows(); ++row) {
    const int line = layout.LineOf(row);
    const auto [painted, isNew] = paintedRows.try_emplace({line / kBandLines % kBars, line % 2}, row);
    if (isNew) {
      layout.PaintRow(buffer, row, [&](int x) { return At(x, layout.Width(), line); });
    } else {
      layout.CopyRow(buffer, painted->second, row);
    }
  }
}

std::string ColorBars::Compare(const HostLayout& layout, const uint8_t* buffer, double tolerance) const {
  std::ostringstream report;
  const auto matches = [&](int row, int x) {
    const PixelCodes found = layout.Read(buffer, row, x);
    const PixelCodes wanted = layout.CodesOf(At(x, layout.Width(), layout.LineOf(row)));
    for (int c = 0; c < 3; ++c) {
      // A NaN fails this comparison too, and so gets reported.
      if (std::abs(found[c] - wanted[c]) <= tolerance) continue;
      report << "row " << row << ", x " << x << ", component " << c << ": " << found[c] << " for "
             << wanted[c];
      return false;
    }
    return true;
  };
  const int step = 128 / layout.Format().resolution - 1;
  for (int row = 0; row < layout.Rows(); ++row) {
    if (!matches(row, 0) || !matches(row, layout.Width() - 1)) return report.str();
    // The start moves 15 pixels with each row, so successive rows sample different columns.
    for (int x = row * 15 % step; x < layout.Width(); x += step) {
      if (!IsNearAnEdge(x, layout) && !matches(row, x)) return report.str();
    }
  }
  return {};
}

}  // namespace da100
