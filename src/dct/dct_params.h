// What the engine tells a transform before each frame.
#pragma once

#include <cstdint>

namespace da100 {

enum class DCTInputMode : uint32_t {
  kUnweighted = 0,  // at unit scale; in natural or in bit-reversed order
  kWeighted = 1,  // still to be multiplied by the weights; in scan order, as the segment decoder leaves them
};

enum class DCTOutputMode : uint32_t {
  kSamples = 0,  // with the mid level added, and clamped
  kSigned = 1,
};

struct DCTInitParams {
  // Forward transforms.
  bool zigZagOutput = false;
  int32_t blocksPerRow = 0;  // also the period of the block types in the full-resolution SIMD inverse classes

  // Inverse transforms.
  uint32_t fieldOrder = 0;    // a DF_BufferFieldOrder_t: the field that a reduced picture shows
  uint32_t resolution = 0;    // a DF_Resolution_t
  bool fieldSelect = true;    // a reduced frame-DCT block yields the lines of one field, not all eight
  bool directPlanes = false;  // write into Y', Cb and Cr planes, not block by block
  uint32_t lines = 0;         // of the coded picture at full resolution
  uint32_t width = 0;         // likewise
  DCTInputMode inputMode = DCTInputMode::kUnweighted;
  DCTOutputMode outputMode = DCTOutputMode::kSamples;
  bool naturalOrder = false;  // of unweighted coefficients

  // 64 weights each, below 2^15: in natural order for a plain class and in scan order for a SIMD class.
  const uint16_t* lumaWeights = nullptr;
  const uint16_t* chromaWeights = nullptr;

  // The SIMD 8-bit inverse transforms alone.
  bool mismatchControl = false;
  bool zigZagInput = false;
  bool clampShift = false;
};

}  // namespace da100
