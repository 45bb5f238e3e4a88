// Turns the chroma of 4:1:1 and 4:2:0 macroblocks into 4:2:2, in place. The engine has no such macroblocks.
#pragma once

#include <cstdint>

#include "pipeline/formatter.h"
#include "pipeline/macroblock_geometry.h"

namespace da100 {

// Where a formatter takes the chroma samples to lie. They always come in the upper block of each component.
enum class ChromaExpansion {
  kNone,       // they count as 4:2:2 whatever the chroma structure
  kCosited,    // 4:2:0: Cb and Cr both lie on a field's even lines
  kStaggered,  // 4:2:0: Cr lies on a field's even lines and Cb on its odd ones
  // As kStaggered, but a full-size block is folded: see Unfold. Half- and quarter-size blocks keep 4:1:1
  // chroma as it is, and take 4:2:0 means on 10-bit codes rounding up; at quarter size only Cb is heightened,
  // each block from its own rows.
  kFolded,
};

void ExpandSubsampledChroma(const Formatter& formatter, ChromaExpansion expansion, uint16_t* blocks,
                            uint32_t count, const MacroblockOutputInfo& macroblock);

// Does nothing unless the chroma structure is 4:1:1 or 4:2:0 blocks. The results have 8-bit precision.
inline void ExpandChroma(const Formatter& formatter, ChromaExpansion expansion, uint16_t* blocks,
                         uint32_t count, const MacroblockOutputInfo& macroblock) {
  const ChromaStructure structure = formatter.Info().chromaStructure;
  if (expansion == ChromaExpansion::kNone) return;
  if (structure != kChroma411Blocks && structure != kChroma420Blocks) return;
  ExpandSubsampledChroma(formatter, expansion, blocks, count, macroblock);
}

}  // namespace da100
