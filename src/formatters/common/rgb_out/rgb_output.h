// Joins the operations of this folder into R'G'B' output classes.
#pragma once

#include <cstdint>

#include "formatters/common/line_walk.h"
#include "formatters/common/macroblock_walk.h"
#include "formatters/common/ten_bit_line_output.h"
#include "pipeline/output_formatter.h"

namespace da100 {

// For a class that takes no 8-bit lines or no planes.
struct NoOperation {
  // Accepts whatever the class passes on and writes nothing, yet reports success, so the status
  // does not tell a caller that the call had no effect.
  static StageStatus Format(const auto&...) { return kStageOk; }
};

// Each operation is a type with a static Format, chosen at compile time; only Blocks must be
// named.
template <class Blocks, class ByteLines = NoOperation, class Planes = NoOperation>
class RgbOutput : public CDCTOutputFormatter {
 public:
  StageStatus FormatBlocks(uint16_t* blocks, uint8_t* dst, uint32_t count,
                           MacroblockOutputInfo* macroblock) override {
    // Has to precede the call below, which dereferences macroblock.
    if (const StageStatus status = CheckBlockArguments(*this, blocks, dst, macroblock)) return status;
    return Blocks::Format(*this, blocks, dst, count, *macroblock);
  }

  StageStatus FormatLine(void* y, void* cb, void* cr, uint8_t* dst, uint32_t firstLine, uint32_t lineCount,
                         const OutputLineInfo* placement) override {
    return ByteLines::Format(*this, PlanarLine<const uint8_t>::From(y, cb, cr), dst, firstLine, lineCount,
                             placement);
  }

  StageStatus FormatPlanes(const uint8_t* luma, const uint8_t* chroma, uint8_t* dst, uint32_t lineCount,
                           const OutputLineInfo* placement) override {
    // The pointers go on unchecked, so the operation itself must test placement before reading it,
    // as those in planes.h do through CheckPlaneArguments.
    return Planes::Format(info_, luma, chroma, dst, lineCount, placement);
  }
};

}  // namespace da100
