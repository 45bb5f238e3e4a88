// Which row of which block goes to which host row. A macroblock is 16 x 16 pixels, or 32 x 8 in the bottom
// row of a 1080-line picture. With the field DCT its upper blocks hold the first field and its lower blocks
// the second. At half and quarter resolution only one field is shown, and a block's samples are packed at
// its start.
#pragma once

#include <array>
#include <cstdint>

#include "pipeline/formatter_info.h"
#include "platform/stage_status.h"

namespace da100 {

// What the engine tells an output formatter about one macroblock.
struct MacroblockOutputInfo {
  bool fieldDCT = false;
  bool bottomRow = false;

  // 8+2: the macroblock's place in each plane. FormatBlocks advances them.
  uint8_t* lowBitsDest = nullptr;
  uint8_t* highBitsDest = nullptr;
  // v210: the bit at which the macroblock starts in its word.
  uint32_t v210Phase = 0;

  // The engine leaves these clear.
  bool partialMacroblock = false;  // drop `firstRowOffset` block rows at the bottom
  bool chromaHalvesApart = false;  // 4:1:1: no chroma is interpolated from one half into the other
};

// One row of a macroblock: the same row of a left and a right luma block and of their chroma blocks.
struct BlockRow {
  uint8_t source;  // its first sample in each block
  bool lowerBlocks;

  uint8_t line;      // host rows below the macroblock's first, within the stored field
  bool secondField;  // of the two stored ones
  bool rightHalf;    // of a bottom-row macroblock
};

struct MacroblockGeometry {
  const BlockRow* begin() const { return rows.data(); }
  const BlockRow* end() const { return rows.data() + rowCount; }

  // Without rows, kStageBadLayout tells of an unknown field order. kStageNotSupported tells of both fields
  // at reduced resolution, or of a partial bottom-row macroblock with the field DCT.
  StageStatus status = kStageOk;
  uint8_t rowCount = 0;
  std::array<BlockRow, 16> rows{};
};

MacroblockGeometry SetupGeometry(const FormatterInfo_t& info, const MacroblockOutputInfo& macroblock);

}  // namespace da100
