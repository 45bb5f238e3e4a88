// The coded raster: macroblocks to a Y'CbCr host buffer of any layout.
#pragma once

#include <cstdint>

#include "formatters/common/host_surface.h"
#include "formatters/common/line_walk.h"
#include "formatters/common/macroblock_walk.h"
#include "formatters/common/yuv/writers.h"

namespace da100 {

// Calls `write(Row, Writer::Target)` for every block row that the host buffer holds.
template <class Row, class Writer, class Write>
DA100_INLINE StageStatus WalkMacroblocksToHost(CDCTOutputFormatter& formatter, const uint16_t* blocks,
                                               uint8_t* dst, uint32_t count, MacroblockOutputInfo& macroblock,
                                               Write write) {
  using Target = typename Writer::Target;
  const FormatterInfo_t& info = formatter.Info();
  const HostSurface<Target> host(info, Target::OfMacroblocks(info, dst, macroblock, count),
                                 OutputRowBytes(info, Target::TightRowBytes(CodedRowPixels(info))));
  if (!host.origin) return kStageNullArgument;
  if (!Target::kHasReducedRows && info.resolution != RES_Full) return kStageNotSupported;
  if (!TakesComponentOrder<Writer>(info)) return kStageOk;

  // The plain classes leave a record that addresses the layout pointing at the next macroblock.
  if constexpr (!Writer::kSimd && requires { host.origin.SaveIn(macroblock); }) {
    (host.origin + count * BlockRowPixels(info)).SaveIn(macroblock);
  }
  return WalkMacroblocks<Row>(formatter, blocks, count, macroblock,
                              [&](const Row& row, RowPlace place) { write(row, host.At(place)); });
}

template <class Writer, size_t kRowPixels>
DA100_INLINE StageStatus WriteYuvBlocks(CDCTOutputFormatter& formatter, const uint16_t* blocks, uint8_t* dst,
                                        uint32_t count, MacroblockOutputInfo& macroblock) {
  const auto write = [](const YuvBlockRow& row, typename Writer::Target to) {
    Writer::template WriteBlockRow<kRowPixels>(row, to);
  };
  return WalkMacroblocksToHost<YuvBlockRow, Writer>(formatter, blocks, dst, count, macroblock, write);
}

}  // namespace da100
