// The _10BitIn classes, which take the resampler's lines of 10-bit codes.
#pragma once

#include <cstdint>

#include "formatters/common/line_walk.h"
#include "pipeline/output_formatter.h"

namespace da100 {

// When an unknown field order is refused.
enum class FieldOrderCheck { kAlways, kFor422Only };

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

    const bool is422 = info.chromaStructure == kChroma422;
    if ((is422 || kCheck == FieldOrderCheck::kAlways) && LayoutOfLines(info, lineCount) == kUnknownFields) {
      return kStageBadLayout;
    }
    return is422 ? lines422_.Format(info, lines, dst, firstLine, lineCount, placement)
                 : Lines420::Format(info, lines, dst, lineCount, placement);
  }

 private:
  Lines422 lines422_;
};

}  // namespace da100
