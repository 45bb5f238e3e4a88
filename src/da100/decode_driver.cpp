#include "da100/decode_driver.h"

#include <optional>

#include "da100/bitstream/segment_factories.h"
#include "da100/pipeline_params.h"
#include "da100/segment_places.h"
#include "dct/dct_factories.h"
#include "formatters/formatter_factory.h"
#include "pipeline/resampler/resampler_factory.h"

namespace da100 {
namespace {

constexpr int kSegmentGranule = 2;
constexpr int kLineGranule = 4;

// Which picture of a 720-line pair a frame holds; empty if its two channels are no pair.
std::optional<int> ReadPairPhase(const uint8_t* frame, const VideoStandard& standard) {
  if (!standard.IsPaired()) return 0;
  for (const int phase : {0, 1}) {
    const int channel = standard.FirstChannel(phase);
    if (frame[kChannelIdByte] == kDIFChannelCodes[channel] &&
        frame[standard.ChannelBytes() + kChannelIdByte] == kDIFChannelCodes[channel + 1]) {
      return phase;
    }
  }
  return std::nullopt;
}

// A reduced picture shows one field, so half the blocks of a field-DCT macroblock are not needed.
const uint8_t* BlockTypes(const Configuration& config, bool fieldDCT) {
  constexpr uint8_t kY = kBlockLuma, kCr = kBlockCr, kCb = kBlockCb, kNo = kBlockSkipped;
  static constexpr uint8_t kAll[] = {kY, kY, kY, kY, kCr, kCr, kCb, kCb};
  static constexpr uint8_t kFirstField[] = {kY, kY, kNo, kNo, kCr, kNo, kCb, kNo};
  static constexpr uint8_t kSecondField[] = {kNo, kNo, kY, kY, kNo, kCr, kNo, kCb};
  if (!fieldDCT || config.format.resolution == RES_Full) return kAll;
  return config.Fields() == kFirstFieldOnly ? kFirstField : kSecondField;
}

// The planes hold 16-bit samples at full resolution, and bytes below it.
uint32_t PlaneSampleBytes(const Configuration& config) { return config.ResolutionShift() > 0 ? 1 : 2; }

uint32_t LumaPlaneOffset(const Configuration& config, uint32_t x, uint32_t y) {
  const int shift = config.ResolutionShift();
  return ((y >> shift) * config.CodedWidth() + (x >> shift)) * PlaneSampleBytes(config);
}

std::unique_ptr<CDCTOutputFormatter> CreateOutputFormatter(const Configuration& config) {
  return CreateOutputFormatter(config.factoryContext, config.format.componentType, config.format.resolution,
                               !config.nativeFlag, config.format.colorSpace);
}

}  // namespace

size_t DecodePlaneBytes(const Configuration& config) {
  return size_t{2} * config.CodedWidth() * config.Lines() * PlaneSampleBytes(config);
}

DVCode CheckSourceByte(const uint8_t* frame, const VideoStandard& standard) {
  for (const VideoStandard& named : kVideoStandards) {
    if (frame[kSourceByteOffset] != named.sourceByte || named.id == standard.id) continue;
    // A 720p50 frame is long enough to be read as 720p60, whose check of the channels then refuses it.
    if (named.id == kStandard720p50 && standard.IsPaired()) continue;
    return DV_ERR_VIDEO_STANDARD;
  }
  return DV_OK;
}

bool DecodeDriver::Start() {
  if (!config_.nativeFlag && !decodePlanes_.Allocate(DecodePlaneBytes(config_))) return false;
  return segmentStage_.Start(config_) && formatStage_.Start(config_);
}

DVCode DecodeDriver::DecodeFrame(const uint8_t* difIn, uint8_t* pixelsOut, HostPitch pitch) {
  const VideoStandard& standard = *config_.standard;
  if (!IsHostAligned(pixelsOut)) return DV_ERR_OUTPUT_UNALIGNED;
  if (const DVCode code = CheckSourceByte(difIn, standard)) return code;
  const std::optional<int> pairPhase = ReadPairPhase(difIn, standard);
  if (!pairPhase) return DV_ERR_CHANNEL_NUMBER;
  if (const DVCode code = CheckHostBuffer(config_, CO_Decode, pitch)) return code;

  const DecodeJob job{config_, difIn, *pairPhase, decodePlanes_.data, pixelsOut, {config_, pitch}};
  if (const DVCode code = segmentStage_.Run(job, standard.Segments(), kSegmentGranule)) return code;
  return config_.nativeFlag ? DV_OK : formatStage_.Run(job, config_.Lines(), kLineGranule);
}

bool DecodeSegmentWorker::Create(const Configuration& config) {
  segmentDecoder_ = CreateSegmentDecoder(config.factoryContext);
  inverseDCT_ = CreateInverseDCT(&config.factoryContext, config.format.resolution);
  outputFormatter_ = CreateOutputFormatter(config);
  return segmentDecoder_ && inverseDCT_ && outputFormatter_;
}

StageStatus DecodeSegmentWorker::Init(const Job& job) {
  const DCTInitParams dctParams = DCTParams(job.config);
  if (const StageStatus status = inverseDCT_->Init(&dctParams)) return status;
  return job.config.nativeFlag ? outputFormatter_->Init(OutputFormatterInfo(job.config, job.host)) : kStageOk;
}

StageStatus DecodeSegmentWorker::Process(const Job& job, Chunk segments) {
  for (int segment = segments.first; segment < segments.end; ++segment) {
    if (const StageStatus status = DecodeSegment(job, segment)) return status;
  }
  return kStageOk;
}

StageStatus DecodeSegmentWorker::DecodeSegment(const Job& job, int segment) {
  const VideoStandard& standard = *job.config.standard;
  const SegmentPlaces places = PlaceSegment(standard, segment, job.pairPhase);
  if (IsSpare(places)) return kStageOk;

  SegmentModes modes;
  ClearCoefficients(coefficients_, sizeof coefficients_);
  segmentDecoder_->DecodeSegment(job.difIn + standard.segmentOffsets[segment], coefficients_, modes);
  for (int m = 0; m < kMacroblocksPerSegment; ++m) {
    int16_t* blocks = coefficients_ + m * kCoefficientsPerMacroblock;
    if (const StageStatus status = WriteMacroblock(job, blocks, places[m], IsFieldDCT(modes, m)))
      return status;
  }
  return kStageOk;
}

StageStatus DecodeSegmentWorker::WriteMacroblock(const Job& job, int16_t* blocks, MacroblockPosition position,
                                                 bool fieldDCT) {
  const uint8_t* types = BlockTypes(job.config, fieldDCT);
  IDCTLayoutInfo layout{.bottomRow = position.bottomRow, .fieldDCT = fieldDCT};
  if (!job.config.nativeFlag) {
    layout.byteOffset = LumaPlaneOffset(job.config, position.x, position.y);
    return inverseDCT_->Transform(blocks, job.planes, kBlocksPerMacroblock, types, &layout);
  }

  if (const StageStatus status =
          inverseDCT_->Transform(blocks, blocks, kBlocksPerMacroblock, types, &layout)) {
    return status;
  }
  MacroblockOutputInfo info{.fieldDCT = fieldDCT, .bottomRow = position.bottomRow};
  uint8_t* destination = job.host.PlaceMacroblock(job.pixelsOut, position.x, position.y, info);
  return outputFormatter_->FormatBlocks(reinterpret_cast<uint16_t*>(blocks), destination, 1, &info);
}

bool OutputFormatWorker::Create(const Configuration& config) {
  resampler_ = CreateResampler(&config.factoryContext, config.format.resolution);
  outputFormatter_ = CreateOutputFormatter(config);
  return resampler_ && outputFormatter_;
}

StageStatus OutputFormatWorker::Init(const Job& job) {
  const ResamplerInitParams params = DecodeResamplerParams(job.config, job.host);
  if (const StageStatus status = resampler_->Init(&params)) return status;
  return outputFormatter_->Init(OutputFormatterInfo(job.config, job.host));
}

StageStatus OutputFormatWorker::Process(const Job& job, Chunk lines) {
  const ResampleBand band{.firstLine = static_cast<uint32_t>(lines.first),
                          .lineCount = static_cast<uint32_t>(lines.end - lines.first),
                          .destination = job.pixelsOut};
  return resampler_->ProcessBand(job.planes, nullptr, outputFormatter_.get(), &band);
}

}  // namespace da100
