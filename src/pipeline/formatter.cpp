/*
 * Stores a picture's description and derives from its block layout where each block role starts in
 * a macroblock. BlockStart then turns these offsets into samples, so they follow the most recent
 * CopyInfo.
 */
#include "pipeline/formatter.h"

#include <initializer_list>

namespace da100 {

void Formatter::CopyInfo(const FormatterInfo_t& info) {
  info_ = info;

  // Numbers the blocks of consecutive roles. A role that a layout does not have keeps its block.
  const auto place = [this](size_t role, std::initializer_list<uint16_t> blocks) {
    for (uint16_t block : blocks) blockOffsets_[role++] = 8 * block;
  };
  switch (info.blockLayout) {
    case MBL_YYCrCb16:
    case MBL_YYCrCb8:
      place(kUpperLeftLuma, {0, 1});
      place(kUpperCr, {2});
      place(kUpperCb, {3});
      break;
    case MBL_YYCbCr8:
      place(kUpperLeftLuma, {0, 1});
      place(kUpperCb, {2});
      place(kUpperCr, {3});
      break;
    // The roles list Cb before Cr, so Cb gets blocks 6 and 7: the upper Cb block starts at sample
    // 8 * 8 * 6 = 384.
    case MBL_YYYYCrCrCbCb: place(kUpperLeftLuma, {0, 1, 2, 3, 6, 7, 4, 5}); break;
    case MBL_YYYYCbCrCbCr: place(kUpperLeftLuma, {0, 1, 2, 3, 4, 6, 5, 7}); break;
    case MBL_RGB12:
      place(kRedBlocks, {0, 1, 6, 7});
      place(kGreenBlocks, {2, 3, 8, 9});
      place(kBlueBlocks, {4, 5, 10, 11});
      [[fallthrough]];
    default: place(kUpperLeftLuma, {0, 1, 2, 3, 4, 5, 6, 7});
  }
}

}  // namespace da100
