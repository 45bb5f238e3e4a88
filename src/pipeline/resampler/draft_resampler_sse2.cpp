/*
 * Widens a whole line at once with SSE2. The bytes become words in extendedLine_, are filtered
 * into widened_ and are then clamped back to bytes. Both buffers belong to the object, so it can
 * work on only one line at a time. The filters are derived from the draft tables at compile time.
 */
#include <algorithm>

#include "pipeline/resampler/draft_resampler.h"
#include "pipeline/resampler/polyphase_sse2.h"

namespace da100 {
namespace {

// The polyphase filter that FilterLineDraft amounts to, found by following its phase through one group.
constexpr FilterDescriptor AsPolyphase(std::span<const DraftTaps> table, int inputs) {
  const int outputs = static_cast<int>(table.size());
  FilterDescriptor filter(inputs, kDraftTapCount - 1);
  // At 4:3 the places 2, 5, 8 and 11 fall within the delay. The next four, 14, 17, 20 and 23, give
  // the starts 3, 4, 5, 5 and the rows 2, 1, 0, 3.
  for (int place = outputs / 2; filter.phases < outputs; place += inputs) {
    const int newest = place / outputs;
    if (newest < kDraftDelay) continue;
    std::array<int32_t, kDraftTapCount> oldestFirst{};
    std::ranges::reverse_copy(table[place % outputs], oldestFirst.begin());
    // The edge of seven moves the window back, so that its last tap falls on the newest sample.
    filter.AddPhase(newest, oldestFirst);
  }
  return filter;
}

constexpr FilterDescriptor kDraft4to3 = AsPolyphase(kDraftTaps4Phase, 3);
constexpr FilterDescriptor kDraft3to2 = AsPolyphase(kDraftTaps3Phase, 2);

// Halves go up. The limits are left to ClampToBytes.
struct DraftRule {
  DA100_INLINE static __m128i Scale(__m128i sums) {
    return _mm_srai_epi32(_mm_add_epi32(sums, Splat32(1 << (kWeightBits - 1))), kWeightBits);
  }
  DA100_INLINE static __m128i Finish(__m128i values) { return values; }
};

void BytesToWords(const uint8_t* bytes, int16_t* words, int count) {
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i sixteen = Load(bytes + i);
    Store(words + i, _mm_unpacklo_epi8(sixteen, _mm_setzero_si128()));
    Store(words + i + 8, _mm_unpackhi_epi8(sixteen, _mm_setzero_si128()));
  }
  for (; i < count; ++i) words[i] = bytes[i];
}

// Filter overshoot ends here: -5 becomes 0 and 270 becomes 255.
void ClampToBytes(const int16_t* words, uint8_t* bytes, int count) {
  int i = 0;
  for (; i + 16 <= count; i += 16) Store(bytes + i, _mm_packus_epi16(Load(words + i), Load(words + i + 8)));
  for (; i < count; ++i) bytes[i] = static_cast<uint8_t>(std::clamp<int>(words[i], 0, 255));
}

}  // namespace

void COptiDraftPolyLine::WidenLine(std::span<const uint8_t> src, std::span<uint8_t> dst) {
  const int width = static_cast<int>(src.size());
  const int count = static_cast<int>(dst.size());
  BytesToWords(src.data(), extendedLine_.data(), width);
  // Has to follow the copy, as it reads the first and last sample; the line needs at least one.
  extendedLine_.RepeatEdges(width);
  if (draftTaps_.size() == kDraftTaps4Phase.size()) {
    FilterPaddedLine<kDraft4to3, DraftRule>(extendedLine_.data(), widened_, count);
  } else {
    FilterPaddedLine<kDraft3to2, DraftRule>(extendedLine_.data(), widened_, count);
  }
  ClampToBytes(widened_, dst.data(), count);
}

}  // namespace da100
