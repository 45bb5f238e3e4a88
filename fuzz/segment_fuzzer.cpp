// Any 400 bytes as a video segment, at any place of the picture, all the way into a host buffer of any
// layout: once through the plain classes and once through the SSE2 ones.
#include <algorithm>
#include <map>

#include "choices.h"
#include "da100/codec_interface.h"
#include "da100/decode_driver.h"
#include "da100/segment_places.h"
#include "findings.h"

namespace da100 {
namespace {

constexpr int kResampledLines = 2;

ExactBuffer g_frame, g_planes, g_pixels;
std::map<uint32_t, SegmentOrder> g_orders;  // by standard: sorting would cost more than the input does

Configuration ConfigurationOf(const HostLayout& layout) {
  const PixelFormat& format = layout.Format();
  return {.standard = FindVideoStandard(layout.Standard().id),
          .format = {.colorSpace = format.colorSpace,
                     .colorComponentOrder = format.componentOrder,
                     .resolution = format.resolution,
                     .componentType = format.componentType,
                     .bufferFieldOrder = *format.fieldOrder},
          .nativeFlag = format.raster == RGT_NativeCompressed,
          .factoryContext = {}};
}

template <class Worker>
void Run(const DecodeJob& job, Chunk chunk) {
  Worker worker;
  Require(worker.context.Create(job.config) && worker.context.Init(job) == kStageOk &&
              worker.Process(job, chunk) == DV_OK,
          "a stage takes any bits");
}

// On the full raster only the first lines of the segment's first macroblock are written, to keep an input
// cheap.
void Decode(const DecodeJob& job, int turn) {
  Run<DecodeSegmentWorker>(job, {turn, turn + 1});
  const Configuration& config = job.config;
  const SegmentPlaces places = PlaceSegment(*config.standard, job.segmentOrder[turn], job.pairPhase);
  if (config.nativeFlag || IsSpare(places)) return;
  const int line = places[0].y >> config.ResolutionShift();
  Run<OutputFormatWorker>(job, {line, line + kResampledLines});
}

void Fuzz(Choices choices) {
  const TestStandard standard = choices.Standard();
  const HostLayout layout{standard, choices.Format(standard), kHostAlignment * choices.Below(3),
                          choices.Below(3)};
  const HostPitch pitch{static_cast<int32_t>(layout.RowBytes()), static_cast<int32_t>(layout.FieldGap())};
  Configuration config = ConfigurationOf(layout);
  if (CheckHostBuffer(config, CO_Decode, pitch) != DV_OK) return;
  const SegmentOrder& order = g_orders.try_emplace(standard.id, *config.standard).first->second;
  const int turn = choices.Below(config.standard->Segments());
  const int pairPhase = config.standard->IsPaired() && choices.OneIn(2);

  // The frame ends with the segment.
  const auto frame = g_frame.Resize(config.standard->segmentOffsets[order[turn]] + kSegmentBytes);
  std::ranges::fill(frame.last(kSegmentBytes), 0);
  choices.ConsumeData(frame.last(kSegmentBytes).data(), kSegmentBytes);

  const auto planes = g_planes.Resize(config.nativeFlag ? 0 : DecodePlaneBytes(config));
  const auto pixels = g_pixels.Resize(layout.Size());
  DecodeGeometry geometry;
  geometry.UpdateGeometry(config, pitch);
  for (const bool plain : {true, false}) {
    config.factoryContext.usePlain = plain;
    Decode({config, order, frame.data(), pairPhase, planes.data(), pixels.data(), pitch, geometry}, turn);
  }
}

}  // namespace
}  // namespace da100

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  da100::DVCodecStartup();
  da100::Fuzz({data, size});
  return 0;
}
