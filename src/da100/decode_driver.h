// Turns a DIF frame into host pixels. The first stage decodes and transforms video segments; on the coded
// raster it also writes their pixels. On the full raster it fills planes, which a second stage resamples and
// writes line by line.
#pragma once

#include <cstdint>
#include <memory>

#include "da100/bitstream/decode/segment_decoder.h"
#include "da100/configuration.h"
#include "da100/decode_geometry.h"
#include "da100/host_buffer.h"
#include "da100/segment_order.h"
#include "da100/worker_stage.h"
#include "dct/inverse_dct.h"
#include "pipeline/output_formatter.h"
#include "pipeline/resampler/resampler.h"
#include "platform/aligned_memory.h"

namespace da100 {

// One frame, as all its workers see it.
struct DecodeJob {
  const Configuration& config;
  const SegmentOrder& segmentOrder;
  const uint8_t* difIn;
  int pairPhase;
  uint8_t* planes;  // the full raster only
  uint8_t* pixelsOut;
  HostPitch pitch;  // resolved
  const DecodeGeometry& geometry;
};

struct DecodeSegmentContext {
  using Job = DecodeJob;

  bool Create(const Configuration& config);
  StageStatus Init(const Job& job);

  std::unique_ptr<DA100VideoSegmentDecode> segmentDecoder;
  std::unique_ptr<CInverseDCT> inverseDCT;
  std::unique_ptr<CDCTOutputFormatter> outputFormatter;
  alignas(16) int16_t coefficients[kCoefficientsPerSegment];
};

struct OutputFormatContext {
  using Job = DecodeJob;

  bool Create(const Configuration& config);
  StageStatus Init(const Job& job);

  std::unique_ptr<CResampler> resampler;
  std::unique_ptr<CDCTOutputFormatter> outputFormatter;
};

StageStatus DecodeSegmentRange(DecodeSegmentContext& context, const DecodeJob& job, Chunk turns);
StageStatus FormatOutputBand(OutputFormatContext& context, const DecodeJob& job, Chunk lines);

using DecodeSegmentWorker = Worker<DecodeSegmentContext, DecodeSegmentRange>;
using OutputFormatWorker = Worker<OutputFormatContext, FormatOutputBand>;

class DecodeDriver {
 public:
  DecodeDriver(const Configuration& config, uint32_t workers) : config_(config), pool_(workers) {}

  // False when memory or threads run out, and for a format that no formatter serves.
  [[nodiscard]] bool Start();

  DVCode DecodeFrame(const uint8_t* difIn, uint8_t* pixelsOut, HostPitch pitch);

 private:
  const Configuration config_;
  const SegmentOrder segmentOrder_{*config_.standard};
  DecodeGeometry geometry_;
  AlignedBuffer decodePlanes_;
  WorkerPool pool_;
  WorkerStage<DecodeSegmentWorker> segmentStage_{pool_};
  WorkerStage<OutputFormatWorker> formatStage_{pool_};
};

// DV_ERR_VIDEO_STANDARD for a frame that names another standard. A source byte that names none passes.
DVCode CheckSourceByte(const uint8_t* frame, const VideoStandard& standard);

}  // namespace da100
