/*
 * Lays down a frame's DIF blocks sequence by sequence and, through a separate entry point, zeroes
 * its video payloads. WriteFrame walks the channels and their sequences in storage order, and
 * WriteSequence takes its blocks one after another from a moving pointer, so the order of its
 * calls is the layout. The plain and SSE2 entry points differ just in the fill routine.
 */
#include "da100/bitstream/layout/system_blocks.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "da100/bitstream/video_standard.h"
#include "platform/sse2.h"

namespace da100 {
namespace {

// The top three bits number the section from 0 to 4 and the low five are all set: 0x5F is 010 and
// 11111.
enum Section : uint8_t { kHeader = 0x1F, kSubcode = 0x3F, kVAUX = 0x5F, kAudio = 0x7F, kVideo = 0x9F };

constexpr int kIdBytes = 3;
constexpr uint8_t kNoInformation = 0xFF;
constexpr int kSubcodeBlocks = 2;
constexpr int kSyncBlocksPerSubcode = 6;
constexpr int kSyncBlockBytes = 8;
constexpr int kVAUXBlocks = 3;
constexpr int kVideoBlocksPerGroup = kSegmentsPerGroup * kMacroblocksPerSegment;

// Where a sequence has its video source pack, which the source control pack follows.
constexpr int kOddSequencePacks = 243;
// Both offsets count from the start of a sequence. With blocks of 80 bytes, 243 is 3 x 80 + 3,
// right after the ID of the first VAUX block, and 448 is 5 x 80 + 48, nine packs of five bytes
// into the third.
constexpr int kEvenSequencePacks = 448;
static_assert(kEvenSequencePacks + 3 == kSourceByteOffset);

using BlockFill = void (*)(uint8_t* block);

void FillPlain(uint8_t* block) { std::memset(block, kNoInformation, kDIFBlockBytes); }

// Five stores of 16 bytes cover a block of 80 exactly. A length that is no multiple of 16 would
// spill into the next block.
void FillSSE2(uint8_t* block) {
  for (int i = 0; i < kDIFBlockBytes; i += sizeof(__m128i)) Store(block + i, Splat32(-1));
}

void WritePacks(uint8_t* to, const VideoStandard& standard) {
  using Pack = std::array<uint8_t, 5>;
  const Pack videoSource = {0x60, 0xFF, 0xFF, standard.sourceByte, 0x7F};
  const Pack videoSourceControl = {0x61, 0xFF, 0xCF, 0xFC, 0xFF};
  std::ranges::copy(videoSource, to);
  std::ranges::copy(videoSourceControl, to + videoSource.size());
}

template <BlockFill Fill>
void WriteSequence(uint8_t* start, const VideoStandard& standard, int channel, int sequence) {
  // Begins the next block, and gives the bytes after its ID.
  auto nextBlock = [&, next = start](Section section, int number) mutable {
    uint8_t* block = next;
    next += kDIFBlockBytes;
    // The fill covers the ID too, so it has to come before the three bytes below. A video block is
    // not filled and keeps its old payload.
    if (section != kVideo) Fill(block);
    block[0] = section;
    block[kChannelIdByte] = sequence << 4 | kDIFChannelCodes[channel];
    block[2] = number;
    return block + kIdBytes;
  };

  uint8_t* header = nextBlock(kHeader, 0);
  header[0] = standard.Is50Hz() ? 0xBF : 0x3F;
  header[3] = 0x7F;

  // With ten sequences to a channel, 0 to 4 get 0xFF and 5 to 9 get 0x7F.
  const uint8_t halfFlag = sequence < standard.sequencesPerChannel / 2 ? 0xFF : 0x7F;
  for (int number = 0; number < kSubcodeBlocks; ++number) {
    uint8_t* syncBlock = nextBlock(kSubcode, number);
    for (int i = 0; i < kSyncBlocksPerSubcode; ++i, syncBlock += kSyncBlockBytes) {
      syncBlock[0] = halfFlag;
      // The numbers run on across both subcode blocks, from 0xF0 to 0xFB.
      syncBlock[1] = 0xF0 + number * kSyncBlocksPerSubcode + i;
    }
  }

  for (int number = 0; number < kVAUXBlocks; ++number) nextBlock(kVAUX, number);
  // The packs overwrite part of a filled VAUX block, so they must follow the loop above, whose
  // fill would wipe them out.
  WritePacks(start + (sequence % 2 != 0 ? kOddSequencePacks : kEvenSequencePacks), standard);

  for (int group = 0; group < kGroupsPerSequence; ++group) {
    *nextBlock(kAudio, group) = 0;
    for (int i = 0; i < kVideoBlocksPerGroup; ++i) *nextBlock(kVideo, group * kVideoBlocksPerGroup + i) = 0;
  }
}

template <BlockFill Fill>
void WriteFrame(uint8_t* frame, const VideoStandard* standard, bool secondOfPair) {
  if (!standard) return;
  for (int i = 0; i < standard->channels; ++i) {
    for (int sequence = 0; sequence < standard->sequencesPerChannel; ++sequence, frame += kSequenceBytes) {
      WriteSequence<Fill>(frame, *standard, standard->FirstChannel(secondOfPair) + i, sequence);
    }
  }
}

}  // namespace

void WriteDIFSystemBlocks(uint8_t* frame, uint32_t standard, uint32_t pairPhase) {
  WriteFrame<FillPlain>(frame, FindVideoStandard(standard), pairPhase != 0);
}

void WriteDIFSystemBlocksSSE2(uint8_t* frame, uint32_t standard, uint32_t pairPhase) {
  WriteFrame<FillSSE2>(frame, FindVideoStandard(standard), pairPhase != 0);
}

void ClearVideoPayload(uint8_t* frame, uint32_t standard) {
  const VideoStandard* found = FindVideoStandard(standard);
  if (!found) return;
  // Also in the sequences that carry no video.
  const int segments = found->channels * found->sequencesPerChannel * kSegmentsPerSequence;
  for (int segment = 0; segment < segments; ++segment) {
    // The blocks of a segment lie next to each other, so one offset serves all five.
    uint8_t* block = frame + kVideoSegmentOffsets48[segment];
    for (int m = 0; m < kMacroblocksPerSegment; ++m, block += kDIFBlockBytes) {
      std::memset(block + kIdBytes, 0, kDIFBlockBytes - kIdBytes);
    }
  }
}

}  // namespace da100
