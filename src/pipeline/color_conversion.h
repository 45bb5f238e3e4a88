// Converts Y'CbCr between BT.709 and BT.601. A converter's `colorSpace` is the space that it converts to;
// with any other value it only clamps. Every output may be its own input.
#pragma once

#include <cstdint>

#include "pipeline/formatter.h"
#include "pipeline/macroblock_geometry.h"
#include "platform/stage_status.h"

namespace da100 {

// Two pixels and the chroma that they share.
struct YCbCrPair {
  int y0, y1, cb, cr;
};

// The arithmetic of every converter, on codes of `bits` bits.
YCbCrPair ConvertPair(DF_ColorSpace_t to, YCbCrPair pair, int bits);

class BaseColorConversion : public Formatter {
 public:
  // A line of 10-bit codes, of which the low 12 bits are read. Answers kStageRefused for a null line.
  StageStatus ConvertLine(const uint16_t* y, const uint16_t* cb, const uint16_t* cr, uint16_t* outY,
                          uint16_t* outCb, uint16_t* outCr) const;

  // The engine does not use it.
  void Reserved() {}
};

// These do nothing when a buffer is null.
class OptColorConversion : public Formatter {
 public:
  void ConvertLine10(const uint16_t* y, const uint16_t* cb, const uint16_t* cr, uint16_t* outY,
                     uint16_t* outCb, uint16_t* outCr) const;
  void ConvertLine8(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* outY, uint8_t* outCb,
                    uint8_t* outCr) const;

  // Macroblocks of 10-bit codes times 16. At reduced resolution only the start of each block is converted.
  void ConvertBlocks(const uint16_t* src, uint16_t* dst, uint32_t count,
                     const MacroblockOutputInfo* macroblock) const;
};

}  // namespace da100
