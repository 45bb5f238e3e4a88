#include "da100/encode_driver.h"

#include "da100/bitstream/segment_factories.h"
#include "da100/pipeline_params.h"
#include "da100/segment_places.h"
#include "formatters/formatter_factory.h"
#include "pipeline/resampler/resampler_factory.h"

namespace da100 {
namespace {

constexpr int kLinePair = 2;  // input formatters take a line of each field at a time
constexpr int kSegmentGranule = 1;
constexpr InputLineOptions kSignedSamples;

constexpr int kMacroblockSize = 16;
alignas(16) constexpr int16_t kMidGrey[kMacroblockSize * kMacroblockSize] = {};
constexpr MacroblockSource kFlatMacroblock{kMidGrey, kMidGrey, kMidGrey, kMacroblockSize, false, false};

// Of 4:2:2 planes with 16-bit samples.
size_t PlanarBytes(size_t width, size_t lines) { return 2 * width * lines * sizeof(int16_t); }

MacroblockSource LocateMacroblock(const EncodeJob& job, MacroblockPosition position) {
  const VideoStandard& standard = *job.config.standard;
  const int lumaSamples = standard.codedWidth * standard.lines;
  const int offset = position.y * standard.codedWidth + position.x;
  const int16_t* cb = job.planes + lumaSamples + offset / 2;
  return {.luma = job.planes + offset,
          .cb = cb,
          .cr = cb + lumaSamples / 2,
          .pitch = standard.codedWidth,
          .bottomRow = position.bottomRow,
          .fieldAllowed = standard.IsInterlaced() && !position.bottomRow};
}

SegmentSource LocateSegment(const EncodeJob& job, int segment) {
  const SegmentPlaces places = PlaceSegment(*job.config.standard, segment, job.pairPhase);
  SegmentSource source;
  for (int m = 0; m < kMacroblocksPerSegment; ++m) {
    source[m] = IsSpare(places) ? kFlatMacroblock : LocateMacroblock(job, places[m]);
  }
  return source;
}

}  // namespace

bool EncodeDriver::Start() {
  return encodePlanes_.Allocate(PlanarBytes(config_.CodedWidth(), config_.Lines())) &&
         formatStage_.Start(config_) && segmentStage_.Start(config_);
}

DVCode EncodeDriver::EncodeFrame(uint8_t* difOut, const uint8_t* pixelsIn, HostPitch pitch,
                                 EncodeOptions& options) {
  const VideoStandard& standard = *config_.standard;
  if (!IsHostAligned(pixelsIn)) return DV_ERR_INPUT_UNALIGNED;
  if (const DVCode code = CheckHostBuffer(config_, CO_Encode, pitch)) return code;

  const EncodeJob job{.config = config_,
                      .pixelsIn = pixelsIn,
                      .host = {config_, pitch},
                      .tentFilter = options.tentFilter,
                      .planes = reinterpret_cast<int16_t*>(encodePlanes_.data),
                      .pairPhase = standard.IsPaired() && options.encodeFlag,
                      .difOut = difOut};
  if (const DVCode code = formatStage_.Run(job, standard.lines, kLinePair)) return code;

  g_writeDIFSystemBlocks.load()(difOut, standard.id, job.pairPhase);
  ClearVideoPayload(difOut, standard.id);
  if (const DVCode code = segmentStage_.Run(job, standard.Segments(), kSegmentGranule)) return code;

  if (standard.IsPaired()) options.encodeFlag = !options.encodeFlag;
  return DV_OK;
}

bool InputFormatWorker::Create(const Configuration& config) {
  const UncompressedFormatDesc& format = config.format;
  inputFormatter_ = CreateInputFormatter(config.factoryContext, format.componentType, format.colorSpace);
  resampler_ = CreateResampler(&config.factoryContext, format.resolution);
  return inputFormatter_ && resampler_ && linePair_.Allocate(PlanarBytes(config.HostWidth(), kLinePair));
}

StageStatus InputFormatWorker::Init(const Job& job) {
  const ResamplerInitParams params = EncodeResamplerParams(job.config);
  if (const StageStatus status = resampler_->Init(&params)) return status;
  return inputFormatter_->Init(InputFormatterInfo(job.config, job.host, job.tentFilter));
}

StageStatus InputFormatWorker::Process(const Job& job, Chunk lines) {
  if (job.config.nativeFlag) {
    return inputFormatter_->FormatLines(job.pixelsIn, job.planes, lines.first, lines.end, &kSignedSamples);
  }
  for (int line = lines.first; line < lines.end; line += kLinePair) {
    if (const StageStatus status = ResampleLinePair(job, line)) return status;
  }
  return kStageOk;
}

StageStatus InputFormatWorker::ResampleLinePair(const Job& job, uint32_t firstLine) {
  int16_t* pair = reinterpret_cast<int16_t*>(linePair_.data);
  const StageStatus status =
      inputFormatter_->FormatLines(job.pixelsIn, pair, firstLine, firstLine + kLinePair, &kSignedSamples);
  if (status != kStageOk) return status;
  const ResampleBand band{.firstLine = firstLine, .lineCount = kLinePair};
  return resampler_->ProcessBand(pair, job.planes, nullptr, &band);
}

bool EncodeSegmentWorker::Create(const Configuration& config) {
  segmentEncoder_ = CreateSegmentEncoder(config.factoryContext);
  return segmentEncoder_ != nullptr;
}

StageStatus EncodeSegmentWorker::Init(const Job& job) {
  segmentEncoder_->SetStandardParameters(job.config.standard->id);
  const DCTInitParams dctParams = DCTParams(job.config);
  return segmentEncoder_->ForwardDCT().Init(&dctParams);
}

StageStatus EncodeSegmentWorker::Process(const Job& job, Chunk segments) {
  for (int segment = segments.first; segment < segments.end; ++segment) {
    const StageStatus status = segmentEncoder_->EncodeSegment(
        job.difOut, segment, LocateSegment(job, segment), kSegmentBudgetBits, job.config.standard->fieldBias);
    if (status != kStageOk) return status;
  }
  return kStageOk;
}

}  // namespace da100
