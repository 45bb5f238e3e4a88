// The root of the input formatters, the output formatters and the colour converters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pipeline/formatter_info.h"

namespace da100 {

inline constexpr size_t kSamplesPerBlock = 64;

// The blocks of a macroblock by what they hold. An R'G'B'-coded macroblock has four for each component, in
// the order of the luma blocks.
enum BlockRole : size_t {
  kUpperLeftLuma,
  kUpperRightLuma,
  kLowerLeftLuma,
  kLowerRightLuma,
  kUpperCb,
  kLowerCb,
  kUpperCr,
  kLowerCr,
  kRedBlocks = 8,
  kGreenBlocks = 12,
  kBlueBlocks = 16,
  kBlockRoles = 20,
};

class Formatter {
 public:
  virtual ~Formatter() = default;

  void CopyInfo(const FormatterInfo_t& info);

  // These hold until the next CopyInfo.
  void SetRowBytes(uint32_t rowBytes) { info_.inRowBytes = info_.outRowBytes = rowBytes; }
  void SetFieldGap(uint32_t bytes) { info_.fieldGap = bytes; }

  const FormatterInfo_t& Info() const { return info_; }

  // The sample of a macroblock at which the block with this role starts.
  size_t BlockStart(size_t role) const { return size_t{8} * blockOffsets_[role]; }

 protected:
  FormatterInfo_t info_;

 private:
  std::array<uint16_t, kBlockRoles> blockOffsets_{};  // in block rows of 8 samples
};

}  // namespace da100
