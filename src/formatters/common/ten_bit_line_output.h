// The _10BitIn classes, which take the resampler's lines of 10-bit codes.
#pragma once

#include <cstdint>

#include "formatters/common/line_walk.h"
#include "pipeline/output_formatter.h"

namespace da100 {

// For which chroma structures an unknown field order is refused. A class answers for any other before it
// looks at the field order.
enum class FieldOrderCheck { kAlways, kFor422Only, kFor422And420Lines };

constexpr bool ChecksFieldOrder(FieldOrderCheck check, ChromaStructure chroma) {
  switch (check) {
    case FieldOrderCheck::kAlways: return true;
    case FieldOrderCheck::kFor422Only: return chroma == kChroma422;
    case FieldOrderCheck::kFor422And420Lines: return chroma == kChroma422 || chroma == kChroma420Lines;
  }
  return true;
}

// Replaces the FormatLine of `Base`. `Lines420` also answers for every chroma structure but 4:2:2.
template <class Base, class Lines422, class Lines420, FieldOrderCheck kCheck = FieldOrderCheck::kAlways>
class TenBitLineOutput : public Base {
 public:
  StageStatus Init(const FormatterInfo_t& info) override {
    if constexpr (requires { lines422_.Init(info); }) lines422_.Init(info);
    return Base::Init(info);
  }

  StageStatus FormatLine(void* y, void* cb, void* cr, uint8_t* dst, uint32_t firstLine, uint32_t lineCount,
                         const OutputLineInfo* placement) override {
    const FormatterInfo_t& info = this->Info();
    const auto lines = PlanarLine<uint16_t>::From(y, cb, cr);
    if (const StageStatus status = CheckLineArguments(*this, lines, dst)) return status;

    if (ChecksFieldOrder(kCheck, info.chromaStructure) && LayoutOfLines(info, lineCount) == kUnknownFields) {
      return kStageBadLayout;
    }
    const bool is422 = info.chromaStructure == kChroma422;
    return is422 ? lines422_.Format(info, lines, dst, firstLine, lineCount, placement)
                 : Lines420::Format(info, lines, dst, lineCount, placement);
  }

 private:
  Lines422 lines422_;
};

}  // namespace da100
