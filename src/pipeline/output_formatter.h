// The interface through which the decoder writes a host buffer.
#pragma once

#include <cstdint>

#include "pipeline/formatter.h"
#include "pipeline/macroblock_geometry.h"
#include "platform/aligned_memory.h"
#include "platform/stage_status.h"

namespace da100 {

struct OutputLineInfo {
  // 8+2: the line's row in each plane.
  uint8_t* lowBitsLine = nullptr;
  uint8_t* mainLine = nullptr;

  // For planes, 4:2:0 lines and several 8-bit lines at once, none of which the engine has.
  uint8_t rowStep = 1;        // host rows from one output row to the next
  bool chromaPerRow = false;  // 4:2:0: a chroma line for every output row, not for every other
  bool chromaPhase = false;   // 4:2:0: the chroma lines lie one row lower
  bool atTopEdge = false;     // there is no chroma line above the first
  bool atBottomEdge = false;  // nor below the last
};

class CDCTOutputFormatter : public Formatter {
 public:
  // Allocates only when the width has changed. After a failure the formatter is not ready.
  virtual StageStatus Init(const FormatterInfo_t& info);

  // The coded raster: writes `count` macroblocks side by side from `dst` on. A sample is a 10-bit code times
  // 16. Colour conversion changes `blocks` in place.
  virtual StageStatus FormatBlocks(uint16_t* /*blocks*/, uint8_t* /*dst*/, uint32_t /*count*/,
                                   MacroblockOutputInfo* /*macroblock*/) {
    return kStageOk;
  }

  // The full raster: writes `lineCount` planar lines. The _10BitIn classes take 10-bit codes in 16-bit words,
  // which colour conversion changes in place, and the others take bytes.
  virtual StageStatus FormatLine(void* /*y*/, void* /*cb*/, void* /*cr*/, uint8_t* /*dst*/,
                                 uint32_t /*firstLine*/, uint32_t /*lineCount*/,
                                 const OutputLineInfo* /*placement*/) {
    return kStageOk;
  }

  // Writes rows from a plane of luma bytes and one of interleaved Cb and Cr. The engine does not use it.
  virtual StageStatus FormatPlanes(const uint8_t* /*luma*/, const uint8_t* /*chroma*/, uint8_t* /*dst*/,
                                   uint32_t /*lineCount*/, const OutputLineInfo* /*placement*/) {
    return kStageOk;
  }

  virtual StageStatus Reserved() { return kStageOk; }

  bool Ready() const { return ready_; }

  // The rows of a macroblock, which Init has worked out for all but partial ones.
  const MacroblockGeometry& Geometry(const MacroblockOutputInfo& macroblock) {
    if (macroblock.partialMacroblock) return partialGeometry_ = SetupGeometry(info_, macroblock);
    return geometries_[macroblock.fieldDCT][macroblock.bottomRow];
  }

 protected:
  // Room for one 8-bit line after colour conversion.
  AlignedBuffer lineBufferY_;
  AlignedBuffer lineBufferCb_;
  AlignedBuffer lineBufferCr_;

 private:
  bool ready_ = false;
  MacroblockGeometry geometries_[2][2];
  MacroblockGeometry partialGeometry_;
};

}  // namespace da100
