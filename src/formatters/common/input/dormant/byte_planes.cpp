/*
 * Writes host lines as 8-bit planes: luma, then Cb, then Cr, with chroma at half the width.
 * FillBytePlanes cuts the lines into groups of four and perhaps a last pair, and checks that their
 * rows fit before BytePlanes writes anything. For each group Fill reads the same stretch of all
 * its lines, then stores luma and chroma from these runs, since a 4:2:0 chroma row needs two lines
 * at once. Codes are averaged first, and only then brought to eight bits and limited.
 */
#include "formatters/common/input/dormant/byte_planes.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "formatters/common/input/line_walk.h"
#include "formatters/common/row_samples.h"

namespace da100 {
namespace {

constexpr uint32_t kGroupLines = 4;

// Counts rows or marks a position in the planes. `chroma` is for one chroma plane, as Cb and Cr
// advance together.
struct PlaneRows {
  PlaneRows operator+(PlaneRows other) const { return {luma + other.luma, chroma + other.chroma}; }
  PlaneRows operator*(size_t factor) const { return {luma * factor, chroma * factor}; }

  size_t luma, chroma;
};

class BytePlanes {
 public:
  BytePlanes(const FormatterInfo_t& info, BytePlaneRule rule, const SampleLevels& levels, uint8_t* dst)
      : info_(info), rule_(rule), levels_(levels), dst_(dst), size_(RowsOfLines(PlaneLines(info))) {}

  PlaneRows RowsOfLines(size_t lines) const { return {lines, Is422() ? lines : lines / 2}; }
  // How far the planes advance for four lines. When the second field is dropped, luma advances by
  // 2 rows, and chroma by 4 in 4:2:2 or 1 in 4:2:0.
  PlaneRows RowsOfGroup() const {
    if (!info_.singleFieldPlanar || !rule_.dropsSecondField) return RowsOfLines(kGroupLines);
    return {kGroupLines / 2, Is422() ? kGroupLines : 1};
  }
  bool Hold(PlaneRows end) const { return end.luma <= size_.luma && end.chroma <= size_.chroma; }

  // A group or a pair of lines.
  void Fill(const ReadRun& read, uint32_t firstLine, uint32_t lineCount, PlaneRows at) const {
    // Chroma needs pairs of pixels, so the last pixel of an odd width is left out. At a width of
    // 35 the run at x = 32 has 2 pixels.
    for (size_t x = 0; x + 2 <= info_.width; x += kRunPixels) {
      const size_t pixels = std::min(kRunPixels, (info_.width - x) / 2 * 2);
      std::array<RunSamples, kGroupLines> runs;
      for (uint32_t i = 0; i < lineCount; ++i) runs[i] = read({{x, firstLine + i}, pixels});
      StoreLuma(std::span(runs).first(lineCount), at.luma, x, pixels);
      StoreChroma(std::span(runs).first(lineCount), at.chroma, x, pixels);
    }
  }

 private:
  using Runs = std::span<const RunSamples>;

  bool Is422() const { return info_.chromaStructure == kChroma422; }
  // Counts BFO_EvenLinesFirst and BFO_OddLinesFirst as well, so under these orders 4:2:0 chroma is
  // averaged over neighbouring lines.
  bool IsProgressive() const {
    return info_.fieldOrder == BFO_Progressive || info_.fieldOrder == BFO_EvenLinesFirst ||
           info_.fieldOrder == BFO_OddLinesFirst;
  }

  void StoreLuma(Runs runs, size_t row, size_t x, size_t pixels) const {
    const size_t step = runs.size() == kGroupLines ? kGroupLines / RowsOfGroup().luma : 1;
    for (size_t i = 0; i < runs.size(); i += step, ++row) {
      std::transform(runs[i].y, runs[i].y + pixels, dst_ + row * info_.width + x,
                     [&](int code) { return LumaByte(code); });
    }
  }

  // A 4:2:0 row is the mean of two lines of one field, where there are fields and two such lines.
  std::pair<const RunSamples&, const RunSamples&> LinesOfChromaRow(Runs runs, size_t row) const {
    if (Is422()) return {runs[row], runs[row]};
    if (IsProgressive() || runs.size() < kGroupLines) return {runs[2 * row], runs[2 * row + 1]};
    return {runs[row], runs[row + 2]};
  }

  void StoreChroma(Runs runs, size_t row, size_t x, size_t pixels) const {
    const size_t rows = Is422() ? runs.size() : info_.singleFieldPlanar ? 1 : runs.size() / 2;
    const size_t rowBytes = info_.width / 2;
    // The offsets use the size of the full planes, not of the range being filled. With 480 lines
    // of 720 pixels in 4:2:0, Cb starts at byte 345600 and Cr 240 * 360 = 86400 bytes later.
    uint8_t* cb = dst_ + size_.luma * info_.width + row * rowBytes + x / 2;
    for (size_t i = 0; i < rows; ++i, cb += rowBytes) {
      const auto [a, b] = LinesOfChromaRow(runs, i);
      uint8_t* cr = cb + size_.chroma * rowBytes;
      for (size_t k = 0; k < pixels / 2; ++k) {
        cb[k] = ChromaByte(MeanUp(a.cb[k], b.cb[k]));
        cr[k] = ChromaByte(MeanUp(a.cr[k], b.cr[k]));
      }
    }
  }

  // At a depth of 10, luma is not brought down to eight bits but saturates.
  uint8_t LumaByte(int code) const {
    return Saturate(Sample(levels_.bitDepth == kCodeBits ? code : EightBits(code), levels_.luma));
  }
  // Raw chroma skips both the range limits and the centring, and is only saturated.
  uint8_t ChromaByte(int code) const {
    return Saturate(rule_.rawChroma ? EightBits(code) : Sample(EightBits(code), levels_.chroma));
  }
  int Sample(int value, SampleRange range) const {
    return levels_.Centre(std::min(std::max(value, range.min), range.max));
  }
  // Rounds to the nearest: 514 becomes 129. Code 1023 becomes 256, which does not fit a byte until
  // Saturate has cut it.
  int EightBits(int code) const { return rule_.codeBits == kCodeBits ? (code + 2) >> 2 : code; }
  static uint8_t Saturate(int value) { return static_cast<uint8_t>(std::clamp(value, 0, UINT8_MAX)); }

  const FormatterInfo_t& info_;
  BytePlaneRule rule_;
  const SampleLevels& levels_;
  uint8_t* dst_;
  // Must stay declared after `info_`, which its initializer reads through Is422.
  PlaneRows size_;
};

}  // namespace

StageStatus FillBytePlanes(const FormatterInfo_t& info, BytePlaneRule rule, const ReadRun& read,
                           const SampleLevels& levels, uint8_t* dst, uint32_t firstLine, uint32_t endLine) {
  const ChromaStructure chroma = info.chromaStructure;
  if (chroma != kChroma422 && chroma != kChroma420Lines && chroma != kChroma420LinesB) return kStageBadChroma;
  if (firstLine >= endLine) return kStageOk;

  const uint32_t groups = (endLine - firstLine) / kGroupLines;
  // Only a rest of exactly two lines is stored. Of 11 lines, 8 are written, the other 3 are left
  // out and the result is kStageOddCount. With `wholeGroupsOnly` a rest is dropped and the result
  // is kStageOk.
  const uint32_t rest = rule.wholeGroupsOnly ? 0 : (endLine - firstLine) % kGroupLines;
  const uint32_t lastPair = rest == 2 ? 2 : 0;

  const BytePlanes planes(info, rule, levels, dst);
  const auto rowsOf = [&](size_t group) {
    return planes.RowsOfLines(firstLine) + planes.RowsOfGroup() * group;
  };
  if (info.bandPlanar || !planes.Hold(rowsOf(groups) + planes.RowsOfLines(lastPair))) {
    return kStageNotSupported;
  }

  for (uint32_t group = 0; group < groups; ++group) {
    planes.Fill(read, firstLine + group * kGroupLines, kGroupLines, rowsOf(group));
  }
  if (lastPair) planes.Fill(read, endLine - lastPair, lastPair, rowsOf(groups));
  return rest % 2 ? kStageOddCount : kStageOk;
}

}  // namespace da100
