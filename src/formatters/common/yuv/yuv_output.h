// Joins the operations of this folder into the output classes of a Y'CbCr layout.
#pragma once

#include <cstdint>

#include "formatters/common/dormant/chroma_expansion.h"
#include "formatters/common/ten_bit_line_output.h"
#include "formatters/common/yuv/blocks.h"
#include "formatters/common/yuv/byte_lines.h"
#include "formatters/common/yuv/dormant/lines_420.h"
#include "formatters/common/yuv/dormant/planes.h"
#include "formatters/common/yuv/lines.h"
#include "formatters/common/yuv/output_rules.h"
#include "pipeline/color_conversion.h"

namespace da100 {

// Takes macroblocks, 8-bit lines and planes.
template <class Writer, const OutputRules& kRules, class PlaneEncoding = typename Writer::Encoding>
class YuvOutput : public CDCTOutputFormatter {
 public:
  // The _10BitIn class of `Base`, which derives from this class.
  template <class Base>
  using WithTenBitLines =
      TenBitLineOutput<Base, YuvLines<Writer, kRules>, YuvLines420<Writer, kRules.tenBitLines.otherChroma>,
                       kRules.tenBitLines.fieldOrderCheck>;

  StageStatus Init(const FormatterInfo_t& info) override {
    // The converter keeps its own copy, apart from the `info_` that the other methods consult, so
    // both are set together here.
    converter_.CopyInfo(info);
    return CDCTOutputFormatter::Init(info);
  }

  StageStatus FormatBlocks(uint16_t* blocks, uint8_t* dst, uint32_t count,
                           MacroblockOutputInfo* macroblock) override {
    if (const StageStatus status = CheckBlockArguments(*this, blocks, dst, macroblock)) return status;
    // Expansion and conversion both work on the caller's blocks, in this order, so that the
    // conversion meets chroma that is already expanded.
    ExpandChroma(*this, kRules.expansion, blocks, count, *macroblock);
    if (info_.convertColor) converter_.ConvertBlocks(blocks, blocks, count, macroblock);
    // The row length becomes a template argument, which lets the writer choose its path at compile
    // time. Any length but 16 or 8 is handled as 4.
    switch (BlockRowPixels(info_)) {
      case 16: return WriteYuvBlocks<Writer, 16>(*this, blocks, dst, count, *macroblock);
      case 8: return WriteYuvBlocks<Writer, 8>(*this, blocks, dst, count, *macroblock);
      default: return WriteYuvBlocks<Writer, 4>(*this, blocks, dst, count, *macroblock);
    }
  }

  StageStatus FormatLine(void* y, void* cb, void* cr, uint8_t* dst, uint32_t firstLine, uint32_t lineCount,
                         const OutputLineInfo* placement) override {
    // Decided at compile time and ahead of every check, so such a class answers kStageOk even to
    // null pointers or before Init.
    if constexpr (kRules.byteLines.ignored) {
      return kStageOk;
    } else {
      if (!Ready()) return kStageNotReady;
      const auto host = SurfaceOfLines<Writer>(info_, dst, placement);
      // The origin is tested instead of `dst`, because the layout forms it from both `dst` and
      // `placement`.
      if (!y || !cb || !cr || !host.origin) return kStageNullArgument;
      // The formatter's own line buffers are lent to the helper, so two calls on one formatter
      // must not overlap.
      const PlanarLine<uint8_t> lineBuffers{lineBufferY_.data, lineBufferCb_.data, lineBufferCr_.data};
      return YuvByteLines<Writer, kRules>(info_, converter_, lineBuffers, host)
          .Format(ByteLine::From(y, cb, cr), firstLine, lineCount, placement);
    }
  }

  StageStatus FormatPlanes(const uint8_t* luma, const uint8_t* chroma, uint8_t* dst, uint32_t lineCount,
                           const OutputLineInfo* placement) override {
    // `placement` is dereferenced below, so null is refused here, whereas FormatLine passes the
    // pointer on.
    if (!luma || !chroma || !dst || !placement) return kStageNullArgument;
    // Planes go through `PlaneEncoding`, which a layout may set apart from its writer's own
    // encoding. The writer decides only whether the SIMD variant is used.
    return YuvPlanes<PlaneEncoding, Writer::kSimd, kRules>(info_, *placement)
        .Format(luma, chroma, dst, lineCount);
  }

 private:
  OptColorConversion converter_;
};

// `Base` is handed back to its own alias, so the 10-bit class builds on the finished layout class
// and takes over its writer and rules.
template <class Base>
using YuvTenBitLineOutput = typename Base::template WithTenBitLines<Base>;

}  // namespace da100
