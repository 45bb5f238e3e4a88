// Turns host pixels into a DIF frame. The first stage fills planes of the coded width with the host's lines,
// resampled if they are of the full raster. The second codes the video segments from those planes.
#pragma once

#include <cstdint>
#include <memory>

#include "da100/bitstream/encode/segment_encoder.h"
#include "da100/configuration.h"
#include "da100/host_buffer.h"
#include "da100/segment_order.h"
#include "da100/worker_stage.h"
#include "pipeline/input_formatter.h"
#include "pipeline/resampler/resampler.h"
#include "platform/aligned_memory.h"

namespace da100 {

// One frame, as all its workers see it.
struct EncodeJob {
  const Configuration& config;
  const SegmentOrder& segmentOrder;
  const uint8_t* pixelsIn;
  HostPitch pitch;  // resolved
  bool tentFilter;
  int16_t* planes;  // Y', Cb, Cr
  int pairPhase;
  uint8_t* difOut;
};

struct InputFormatContext {
  using Job = EncodeJob;

  bool Create(const Configuration& config);
  StageStatus Init(const Job& job);

  std::unique_ptr<CDCTInputFormatter> inputFormatter;
  std::unique_ptr<CResampler> resampler;
  AlignedBuffer encodeInput;  // two lines of the full raster at a time, so that they never leave the cache
};

struct EncodeSegmentContext {
  using Job = EncodeJob;

  bool Create(const Configuration& config);
  StageStatus Init(const Job& job);

  std::unique_ptr<DA100VideoSegmentEncode> segmentEncoder;
};

StageStatus FormatInputBand(InputFormatContext& context, const EncodeJob& job, Chunk lines);
StageStatus EncodeSegmentRange(EncodeSegmentContext& context, const EncodeJob& job, Chunk turns);

using InputFormatWorker = Worker<InputFormatContext, FormatInputBand>;
using EncodeSegmentWorker = Worker<EncodeSegmentContext, EncodeSegmentRange>;

class EncodeDriver {
 public:
  EncodeDriver(const Configuration& config, uint32_t workers) : config_(config), pool_(workers) {}

  // False when memory or threads run out, and for a format that no formatter serves.
  [[nodiscard]] bool Start();

  DVCode EncodeFrame(uint8_t* difOut, const uint8_t* pixelsIn, HostPitch pitch, bool encodeFlag,
                     bool tentFilter);

 private:
  const Configuration config_;
  const SegmentOrder segmentOrder_{*config_.standard};
  AlignedBuffer encodePlanes_;
  WorkerPool pool_;
  WorkerStage<InputFormatWorker> formatStage_{pool_};
  WorkerStage<EncodeSegmentWorker> segmentStage_{pool_};
};

}  // namespace da100
