// How a frame divides into DIF sequences, DIF blocks and video segments.
#pragma once

#include <array>
#include <cstdint>

namespace da100 {

inline constexpr int kDIFBlockBytes = 80;
inline constexpr int kBlocksPerSequence = 150;
inline constexpr int kSequenceBytes = kBlocksPerSequence * kDIFBlockBytes;

// A sequence opens with its header, subcode and VAUX blocks. Nine groups follow, each of one audio block
// and three video segments.
inline constexpr int kLeadingBlocks = 6;
inline constexpr int kGroupsPerSequence = 9;
inline constexpr int kSegmentsPerGroup = 3;
inline constexpr int kSegmentsPerSequence = kGroupsPerSequence * kSegmentsPerGroup;

// A segment is five video blocks, each with one macroblock.
inline constexpr int kMacroblocksPerSegment = 5;
inline constexpr int kMacroblocksPerSequence = kSegmentsPerSequence * kMacroblocksPerSegment;
inline constexpr int kSegmentBytes = kMacroblocksPerSegment * kDIFBlockBytes;

// Byte 1 of every block is (sequence << 4) | the code of its channel.
inline constexpr int kChannelIdByte = 1;
inline constexpr std::array<uint8_t, 4> kDIFChannelCodes = {7, 15, 3, 11};

// Where a frame names its standard: the source byte of its first video source pack.
inline constexpr int kSourceByteOffset = 451;

// Bytes from the start of a sequence to its video segment 0 to 26.
constexpr int SegmentOffsetInSequence(int segment) {
  const int audioBlocks = segment / kSegmentsPerGroup + 1;
  return (kLeadingBlocks + audioBlocks) * kDIFBlockBytes + segment * kSegmentBytes;
}

// Byte offsets of a frame's video segments, in frame order, when `kVideoSequences` of each channel's
// `kSequences` carry video.
template <int kVideoSequences, int kSequences>
constexpr auto MakeSegmentOffsets() {
  std::array<uint32_t, kDIFChannelCodes.size() * kVideoSequences * kSegmentsPerSequence> offsets{};
  for (int index = 0; index < static_cast<int>(offsets.size()); ++index) {
    const int videoSequence = index / kSegmentsPerSequence;
    const int sequence = videoSequence / kVideoSequences * kSequences + videoSequence % kVideoSequences;
    offsets[index] = sequence * kSequenceBytes + SegmentOffsetInSequence(index % kSegmentsPerSequence);
  }
  return offsets;
}

inline constexpr auto kVideoSegmentOffsets48 = MakeSegmentOffsets<12, 12>();
inline constexpr auto kVideoSegmentOffsets40 = MakeSegmentOffsets<10, 12>();

}  // namespace da100
