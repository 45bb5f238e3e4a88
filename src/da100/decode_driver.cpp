/*
 * Checks a DIF frame against the configured standard, then decodes it in one or two runs of a
 * worker pool. Start has to succeed first, since it allocates the planes and readies the stages.
 * DecodeFrame gathers the frame's settings in one DecodeJob, which the workers share and only
 * read, while each context owns its decoder, transform, formatter and coefficient buffer.
 * DecodeSegmentRange turns a chunk into segments, DecodeVideoSegment splits these into
 * macroblocks, and WriteMacroblock sends them to the host buffer or to the planes. From the
 * planes, FormatOutputBand then makes the host's lines.
 */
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

// The smallest chunks that are worth handing to a worker.
constexpr int kSegmentGranule = 2;
constexpr int kLineGranule = 4;

// Which picture of a 720-line pair a frame holds; empty if its two channels are no pair.
std::optional<int> ReadPairPhase(const uint8_t* frame, const VideoStandard& standard) {
  if (!standard.IsPaired()) return 0;
  for (const int phase : {0, 1}) {
    const int channel = standard.FirstChannel(phase);
    // Both ids must match: phase 0 needs the codes of channels 0 and 1, phase 1 those of channels
    // 2 and 3. The second id lies ChannelBytes() further on, which is 10 sequences at 720p60 but
    // 12 at 720p50.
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
  // A frame DCT mixes the lines of both fields in each block, so nothing can be left out. With a
  // field DCT, blocks 0, 1, 4 and 6 hold the first field and blocks 2, 3, 5 and 7 the second.
  if (!fieldDCT || config.format.resolution == RES_Full) return kAll;
  return config.Fields() == kFirstFieldOnly ? kFirstField : kSecondField;
}

std::unique_ptr<CDCTOutputFormatter> CreateOutputFormatter(const Configuration& config) {
  return CreateOutputFormatter(config.factoryContext, config.format.componentType, config.format.resolution,
                               !config.nativeFlag, config.format.colorSpace);
}

StageStatus WriteMacroblock(DecodeSegmentContext& context, const DecodeJob& job, int16_t* blocks,
                            MacroblockPosition position, bool fieldDCT) {
  const uint8_t* types = BlockTypes(job.config, fieldDCT);
  IDCTLayoutInfo idctLayout{.bottomRow = position.bottomRow, .fieldDCT = fieldDCT};
  if (!job.config.nativeFlag) {
    idctLayout.byteOffset = job.geometry.Offset(position.x, position.y);
    return context.inverseDCT->Transform(blocks, job.planes, kBlocksPerMacroblock, types, &idctLayout);
  }

  // The transform works in place: samples replace the coefficients in the context's buffer, and
  // the formatter reads them from there.
  const StageStatus status =
      context.inverseDCT->Transform(blocks, blocks, kBlocksPerMacroblock, types, &idctLayout);
  if (status != kStageOk) return status;
  MacroblockOutputInfo macroblockOutput{.fieldDCT = fieldDCT, .bottomRow = position.bottomRow};
  // PlaceInHost also completes macroblockOutput, with the phase for v210 or the two destinations
  // for 8+2, so it has to run before FormatBlocks.
  uint8_t* destination = job.geometry.PlaceInHost(job.pixelsOut, position.x, position.y, macroblockOutput);
  return context.outputFormatter->FormatBlocks(reinterpret_cast<uint16_t*>(blocks), destination, 1,
                                               &macroblockOutput);
}

StageStatus DecodeVideoSegment(DecodeSegmentContext& context, const DecodeJob& job, int segment) {
  const VideoStandard& standard = *job.config.standard;
  const SegmentPlaces places = PlaceSegment(standard, segment, job.pairPhase);
  if (IsSpare(places)) return kStageOk;

  SegmentModes modes;
  // The buffer serves one segment after another and still holds the last one's coefficients, or
  // its samples where the transform ran in place.
  ClearCoefficients(context.coefficients, sizeof context.coefficients);
  context.segmentDecoder->DecodeSegment(job.difIn + standard.segmentOffsets[segment], context.coefficients,
                                        modes);
  for (int m = 0; m < kMacroblocksPerSegment; ++m) {
    int16_t* blocks = context.coefficients + m * kCoefficientsPerMacroblock;
    const StageStatus status = WriteMacroblock(context, job, blocks, places[m], IsFieldDCT(modes, m));
    if (status != kStageOk) return status;
  }
  return kStageOk;
}

}  // namespace

// Refuses a frame only if its source byte belongs to a different standard. The exception below
// works one way: 0xF8 passes on a 720p60 engine, but 0xD8 is refused on a 720p50 one, which would
// read 24 sequences where the frame has 20.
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
  // The && chain stops at the first failure, so the pool starts only once both stages are ready.
  return segmentStage_.Start(config_) && formatStage_.Start(config_) && pool_.Start();
}

DVCode DecodeDriver::DecodeFrame(const uint8_t* difIn, uint8_t* pixelsOut, HostPitch pitch) {
  const VideoStandard& standard = *config_.standard;
  if (!IsHostAligned(pixelsOut)) return DV_ERR_OUTPUT_UNALIGNED;
  if (const DVCode code = CheckSourceByte(difIn, standard)) return code;
  const std::optional<int> decodePairPhase = ReadPairPhase(difIn, standard);
  if (!decodePairPhase) return DV_ERR_CHANNEL_NUMBER;
  if (const DVCode code = CheckHostBuffer(config_, CO_Decode, pitch)) return code;

  // A row pitch of 0 stands for the format's own, so it is resolved before the geometry and the
  // job take it over. The job refers to geometry_ instead of copying it, hence the update comes
  // first.
  pitch = ResolvePitch(config_, pitch);
  geometry_.UpdateGeometry(config_, pitch);
  const DecodeJob job{.config = config_,
                      .segmentOrder = segmentOrder_,
                      .difIn = difIn,
                      .pairPhase = *decodePairPhase,
                      .planes = decodePlanes_.data,
                      .pixelsOut = pixelsOut,
                      .pitch = pitch,
                      .geometry = geometry_};
  // The count covers sequences with video only: at 720p50 that is 2 channels of 10 sequences, not
  // 12. This run must end before the next begins, because a band of lines can need macroblocks
  // from many segments.
  if (const DVCode code = segmentStage_.Run(job, standard.Segments(), kSegmentGranule)) return code;
  return config_.nativeFlag ? DV_OK : formatStage_.Run(job, config_.Lines(), kLineGranule);
}

bool DecodeSegmentContext::Create(const Configuration& config) {
  segmentDecoder = CreateSegmentDecoder(config.factoryContext);
  inverseDCT = CreateInverseDCT(&config.factoryContext, config.format.resolution);
  outputFormatter = CreateOutputFormatter(config);
  return segmentDecoder && inverseDCT && outputFormatter;
}

StageStatus DecodeSegmentContext::Init(const Job& job) {
  const DCTInitParams dctParams = DCTParams(job.config);
  if (const StageStatus status = inverseDCT->Init(&dctParams)) return status;
  // On the full raster WriteMacroblock returns before it reaches the formatter, so this one is
  // left without Init.
  return job.config.nativeFlag ? outputFormatter->Init(OutputFormatterInfo(job.config, job.pitch)) : kStageOk;
}

StageStatus DecodeSegmentRange(DecodeSegmentContext& context, const DecodeJob& job, Chunk turns) {
  for (int turn = turns.first; turn < turns.end; ++turn) {
    // Turns are places in segmentOrder, not segment numbers. The first failure ends the chunk and
    // leaves its later turns undecoded.
    const int segment = job.segmentOrder[turn];
    if (const StageStatus status = DecodeVideoSegment(context, job, segment)) return status;
  }
  return kStageOk;
}

bool OutputFormatContext::Create(const Configuration& config) {
  resampler = CreateResampler(&config.factoryContext, config.format.resolution);
  outputFormatter = CreateOutputFormatter(config);
  return resampler && outputFormatter;
}

StageStatus OutputFormatContext::Init(const Job& job) {
  const ResamplerInitParams resamplerParams = DecodeResamplerParams(job.config, job.pitch);
  if (const StageStatus status = resampler->Init(&resamplerParams)) return status;
  return outputFormatter->Init(OutputFormatterInfo(job.config, job.pitch));
}

StageStatus FormatOutputBand(OutputFormatContext& context, const DecodeJob& job, Chunk lines) {
  const ResampleBand resampleBand{.firstLine = static_cast<uint32_t>(lines.first),
                                  .lineCount = static_cast<uint32_t>(lines.end - lines.first),
                                  .destination = job.pixelsOut};
  return context.resampler->ProcessBand(job.planes, nullptr, context.outputFormatter.get(), &resampleBand);
}

}  // namespace da100
