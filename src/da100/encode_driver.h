// Turns host pixels into a DIF frame. The first stage fills planes of the coded width with the host's lines,
// resampled if they are of the full raster. The second codes the video segments from those planes.
#pragma once

#include <cstdint>
#include <memory>

#include "da100/bitstream/encode/segment_encoder.h"
#include "da100/configuration.h"
#include "da100/host_geometry.h"
#include "da100/worker_stage.h"
#include "pipeline/input_formatter.h"
#include "pipeline/resampler/resampler.h"
#include "platform/aligned_memory.h"

namespace da100 {

struct EncodeOptions {
  bool encodeFlag = false;  // the pair phase of the next 720-line frame
  bool tentFilter = false;
};

// One frame, as all its workers see it.
struct EncodeJob {
  const Configuration& config;
  const uint8_t* pixelsIn;
  HostGeometry host;
  bool tentFilter;
  int16_t* planes;  // Y', Cb, Cr
  int pairPhase;
  uint8_t* difOut;
};

class InputFormatWorker {
 public:
  using Job = EncodeJob;

  bool Create(const Configuration& config);
  StageStatus Init(const Job& job);
  StageStatus Process(const Job& job, Chunk lines);

 private:
  StageStatus ResampleLinePair(const Job& job, uint32_t firstLine);

  std::unique_ptr<CDCTInputFormatter> inputFormatter_;
  std::unique_ptr<CResampler> resampler_;
  AlignedBuffer linePair_;  // the full raster passes through here, so that it never leaves the cache
};

class EncodeSegmentWorker {
 public:
  using Job = EncodeJob;

  bool Create(const Configuration& config);
  StageStatus Init(const Job& job);
  StageStatus Process(const Job& job, Chunk segments);

 private:
  std::unique_ptr<DA100VideoSegmentEncode> segmentEncoder_;
};

class EncodeDriver {
 public:
  EncodeDriver(const Configuration& config, uint32_t threads)
      : config_(config), formatStage_(threads), segmentStage_(threads) {}

  // False when memory or threads run out, and for a format that no formatter serves.
  [[nodiscard]] bool Start();

  // A 720-line frame that succeeds flips the encode flag.
  DVCode EncodeFrame(uint8_t* difOut, const uint8_t* pixelsIn, HostPitch pitch, EncodeOptions& options);

 private:
  const Configuration config_;
  AlignedBuffer encodePlanes_;
  WorkerStage<InputFormatWorker> formatStage_;
  WorkerStage<EncodeSegmentWorker> segmentStage_;
};

}  // namespace da100
