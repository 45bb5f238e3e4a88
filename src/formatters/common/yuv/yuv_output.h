// The output formatters of every Y'CbCr layout: the macroblock and line walks joined to a writer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "formatters/common/line_walk.h"
#include "formatters/common/yuv/block_output.h"
#include "formatters/common/yuv/byte_lines.h"
#include "formatters/common/yuv/dormant/plane_output.h"
#include "formatters/common/yuv/dormant/sparse_lines.h"
#include "formatters/common/yuv/output_rules.h"
#include "formatters/common/yuv/writers.h"
#include "pipeline/color_conversion.h"

namespace da100 {

// Takes macroblocks and 8-bit lines.
template <class PixelWriter, const OutputRules& kOutputRules,
          class PlaneEncoding = typename PixelWriter::Encoding>
class YuvOutput : public CDCTOutputFormatter {
 public:
  StageStatus Init(const FormatterInfo_t& info) override {
    converter_.CopyInfo(info);
    return CDCTOutputFormatter::Init(info);
  }

  StageStatus FormatBlocks(uint16_t* blocks, uint8_t* dst, uint32_t count,
                           MacroblockOutputInfo* macroblock) override {
    if (const StageStatus status = CheckBlockArguments(*this, blocks, dst, macroblock)) return status;
    ExpandChroma(*this, kRules.expansion, blocks, count, *macroblock);
    if (info_.convertColor) converter_.ConvertBlocks(blocks, blocks, count, macroblock);
    switch (BlockRowPixels(info_)) {
      case 16: return WriteBlocks<16>(blocks, dst, count, *macroblock);
      case 8: return WriteBlocks<8>(blocks, dst, count, *macroblock);
      default: return WriteBlocks<4>(blocks, dst, count, *macroblock);
    }
  }

  StageStatus FormatLine(void* y, void* cb, void* cr, uint8_t* dst, uint32_t firstLine, uint32_t lineCount,
                         const OutputLineInfo* placement) override {
    if constexpr (kRules.byteLines.ignored) {
      return kStageOk;
    } else {
      if (!Ready()) return kStageNotReady;
      const Target origin = Target::OfLines(info_, dst, placement);
      if (!y || !cb || !cr || !origin) return kStageNullArgument;
      const ByteLines<Writer, kOutputRules> output{
          info_,
          converter_,
          {lineBufferY_.data, lineBufferCb_.data, lineBufferCr_.data},
          LineSurface(origin)};
      return output.Write(PlanarLine<uint8_t>::From(y, cb, cr), firstLine, lineCount, placement);
    }
  }

  StageStatus FormatPlanes(const uint8_t* luma, const uint8_t* chroma, uint8_t* dst, uint32_t lineCount,
                           const OutputLineInfo* placement) override {
    if (!luma || !chroma || !dst || !placement) return kStageNullArgument;
    PlaneOutput<PlaneEncoding, Writer::kSimd, kOutputRules>(info_, *placement, lineCount)
        .Write(luma, chroma, dst);
    return kStageOk;
  }

 protected:
  using Writer = PixelWriter;
  using Target = typename Writer::Target;
  static constexpr OutputRules kRules = kOutputRules;

  HostSurface<Target> LineSurface(Target origin) const {
    return {info_, origin, OutputRowBytes(info_, Target::TightRowBytes(info_.width))};
  }

  OptColorConversion converter_;

 private:
  template <size_t kRowPixels>
  StageStatus WriteBlocks(const uint16_t* blocks, uint8_t* dst, uint32_t count,
                          MacroblockOutputInfo& macroblock) {
    return WalkMacroblocksToHost<YuvBlockRow, Writer>(
        *this, blocks, dst, count, macroblock,
        [](const YuvBlockRow& row, Target to) { Writer::template WriteBlockRow<kRowPixels>(row, to); });
  }
};

// Takes 10-bit lines in place of the 8-bit lines of `Base`, a YuvOutput.
template <class Base>
class TenBitLineOutput : public Base {
 public:
  StageStatus Init(const FormatterInfo_t& info) override {
    if constexpr (!Writer::kSimd) plainConverter_.CopyInfo(info);
    return Base::Init(info);
  }

  StageStatus FormatLine(void* y, void* cb, void* cr, uint8_t* dst, uint32_t firstLine, uint32_t lineCount,
                         const OutputLineInfo* placement) override {
    const auto lines = Line::From(y, cb, cr);
    if (const StageStatus status = CheckLineArguments(*this, lines, dst)) return status;
    const HostSurface<Target> host = this->LineSurface(Target::OfLines(info_, dst, placement));
    if (!host.origin) return kStageNullArgument;

    const bool is422 = info_.chromaStructure == kChroma422;
    if ((is422 || kRules.tenBitLines.checksFieldOrderFirst) &&
        LayoutOfLines(info_, lineCount) == kUnknownFields) {
      return kStageBadLayout;
    }
    if (!is422 && info_.chromaStructure != kChroma420Lines) return kRules.tenBitLines.otherChroma;
    if (!TakesComponentOrder<Writer>(info_)) return kStageOk;
    if (!is422) return WriteTenBitLines420<Writer>(info_, lines, lineCount, placement, host);
    if (kRules.decimates && info_.resolution != RES_Full) {
      return WriteDecimatedLines<Writer>(info_, lines, lineCount, host, [this](Line line) { Convert(line); });
    }
    return WalkLines(info_, lines, firstLine, lineCount,
                     [&](Line line, RowPlace place) { WriteLine(line, host.At(place)); });
  }

 private:
  using Line = PlanarLine<uint16_t>;
  using Base::info_;
  using Base::kRules;
  using typename Base::Target;
  using typename Base::Writer;

  void WriteLine(Line line, Target row) const {
    Convert(line);
    if (kRules.tenBitLines.limitsCallersLines) LimitToVideoCodes(line, info_.width);
    row.ClearRowEnd(info_.width, info_.outRowBytes);
    Writer::template WriteLine<kCodeBits>(line, info_.width, row);
  }

  void Convert(Line line) const {
    if (!info_.convertColor) return;
    if constexpr (Writer::kSimd) {
      this->converter_.ConvertLine10(line.y, line.cb, line.cr, line.y, line.cb, line.cr);
    } else {
      plainConverter_.ConvertLine(line.y, line.cb, line.cr, line.y, line.cb, line.cr);
    }
  }

  static void LimitToVideoCodes(Line line, size_t pixels) {
    const auto limit = [](uint16_t* samples, size_t count) {
      for (size_t i = 0; i < count; ++i) {
        samples[i] = std::clamp<int16_t>(static_cast<int16_t>(samples[i]), kMinVideoCode, kMaxVideoCode);
      }
    };
    limit(line.y, pixels);
    limit(line.cb, pixels / 2);
    limit(line.cr, pixels / 2);
  }

  struct Unused {};
  std::conditional_t<Writer::kSimd, Unused, BaseColorConversion> plainConverter_;
};

}  // namespace da100
