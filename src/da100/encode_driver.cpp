/*
 * Codes a frame in two passes that meet in one shared plane buffer. EncodeFrame checks the host's
 * buffer, gathers what the workers need in an EncodeJob and runs the format stage, which writes
 * bands of lines into the planes. The segment stage then reads macroblocks from them and writes to
 * the DIF frame. The first pass has to end before the second starts, because a segment gathers its
 * macroblocks from separate places in the picture. Start must have succeeded before the first
 * frame.
 */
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

// What the spare slots of standard 2400 hold.
constexpr int kMacroblockSize = 16;
// Zero is mid grey here because the planes hold signed samples. Luma, Cb and Cr of the flat
// macroblock all point to this one array.
alignas(16) constexpr int16_t kMidGrey[kMacroblockSize * kMacroblockSize] = {};
constexpr MacroblockSource kFlatMacroblock{kMidGrey, kMidGrey, kMidGrey, kMacroblockSize, false, false};

// Of 4:2:2 planes with 16-bit samples.
size_t PlanarBytes(size_t width, size_t lines) { return 2 * width * lines * sizeof(int16_t); }

// Takes x and y in luma samples. Chroma has half the width at full height, so its offset is half
// of luma's. With a coded width of 960 and 720 lines, the macroblock at (16, 16) has its luma at
// sample 15376, its Cb at 691200 + 7688 = 698888 and its Cr 345600 samples after that.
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
    // IsSpare judges the segment as a whole, so its slots are either all flat or all taken from
    // the planes.
    source[m] = IsSpare(places) ? kFlatMacroblock : LocateMacroblock(job, places[m]);
  }
  return source;
}

// The pair buffer belongs to the context and holds just these two lines, while job.planes is
// passed from its start. The band therefore has to tell the resampler which lines of the picture
// it is working on.
StageStatus ResampleLinePair(InputFormatContext& context, const EncodeJob& job, uint32_t firstLine) {
  int16_t* pair = reinterpret_cast<int16_t*>(context.encodeInput.data);
  const StageStatus status = context.inputFormatter->FormatLines(job.pixelsIn, pair, firstLine,
                                                                 firstLine + kLinePair, &kSignedSamples);
  if (status != kStageOk) return status;
  const ResampleBand resampleBand{.firstLine = firstLine, .lineCount = kLinePair};
  return context.resampler->ProcessBand(pair, job.planes, nullptr, &resampleBand);
}

}  // namespace

bool EncodeDriver::Start() {
  // The planes have the coded width, since they receive lines after resampling. The chain stops at
  // the first failure, so the pool starts only when the planes and both stages are ready.
  return encodePlanes_.Allocate(PlanarBytes(config_.CodedWidth(), config_.Lines())) &&
         formatStage_.Start(config_) && segmentStage_.Start(config_) && pool_.Start();
}

DVCode EncodeDriver::EncodeFrame(uint8_t* difOut, const uint8_t* pixelsIn, HostPitch pitch, bool encodeFlag,
                                 bool tentFilter) {
  const VideoStandard& standard = *config_.standard;
  // Both checks come before any write, so a frame refused here leaves difOut untouched.
  if (!IsHostAligned(pixelsIn)) return DV_ERR_INPUT_UNALIGNED;
  if (const DVCode code = CheckHostBuffer(config_, CO_Encode, pitch)) return code;

  // The pair phase stays 0 for a standard that is not paired, whatever the encode flag says.
  const EncodeJob job{.config = config_,
                      .segmentOrder = segmentOrder_,
                      .pixelsIn = pixelsIn,
                      .pitch = ResolvePitch(config_, pitch),
                      .tentFilter = tentFilter,
                      .planes = reinterpret_cast<int16_t*>(encodePlanes_.data),
                      .pairPhase = standard.IsPaired() && encodeFlag,
                      .difOut = difOut};
  // Captures the job by reference, so it must not be called after EncodeFrame returns. The system
  // blocks get the same pair phase that LocateSegment uses to place macroblocks.
  const auto writeEmptyFrame = [&] {
    g_writeDIFSystemBlocks.load()(difOut, standard.id, job.pairPhase);
    ClearVideoPayload(difOut, standard.id);
  };
  // The granule keeps each chunk to whole line pairs. FormatInputBand depends on that, as it steps
  // by two and would run past the end of an odd chunk.
  if (const DVCode code = formatStage_.Run(job, standard.lines, kLinePair, writeEmptyFrame)) return code;
  return segmentStage_.Run(job, standard.Segments(), kSegmentGranule);
}

bool InputFormatContext::Create(const Configuration& config) {
  const UncompressedFormatDesc& format = config.format;
  // A factory that yields null makes Create fail. The buffer is sized by the host's width because
  // it holds lines before resampling: 2 * 1920 * 2 * 2 = 15360 bytes for a width of 1920.
  inputFormatter = CreateInputFormatter(config.factoryContext, format.componentType, format.colorSpace);
  resampler = CreateResampler(&config.factoryContext, format.resolution);
  return inputFormatter && resampler && encodeInput.Allocate(PlanarBytes(config.HostWidth(), kLinePair));
}

// The pitch and the tent filter come from the job, so a context prepared for one frame does not
// suit another whose settings differ.
StageStatus InputFormatContext::Init(const Job& job) {
  const ResamplerInitParams resamplerParams = EncodeResamplerParams(job.config);
  if (const StageStatus status = resampler->Init(&resamplerParams)) return status;
  return inputFormatter->Init(InputFormatterInfo(job.config, job.pitch, job.tentFilter));
}

StageStatus FormatInputBand(InputFormatContext& context, const EncodeJob& job, Chunk lines) {
  // Native input already has the coded width, so the whole chunk goes straight into the planes,
  // with neither the pair buffer nor the resampler involved.
  if (job.config.nativeFlag) {
    return context.inputFormatter->FormatLines(job.pixelsIn, job.planes, lines.first, lines.end,
                                               &kSignedSamples);
  }
  for (int line = lines.first; line < lines.end; line += kLinePair) {
    if (const StageStatus status = ResampleLinePair(context, job, line)) return status;
  }
  return kStageOk;
}

bool EncodeSegmentContext::Create(const Configuration& config) {
  segmentEncoder = CreateSegmentEncoder(config.factoryContext);
  return segmentEncoder != nullptr;
}

StageStatus EncodeSegmentContext::Init(const Job& job) {
  segmentEncoder->SetStandardParameters(job.config.standard->id);
  const DCTInitParams dctParams = DCTParams(job.config);
  return segmentEncoder->ForwardDCT().Init(&dctParams);
}

StageStatus EncodeSegmentRange(EncodeSegmentContext& context, const EncodeJob& job, Chunk turns) {
  for (int turn = turns.first; turn < turns.end; ++turn) {
    // A turn is a position in the coding order, not a segment number. The encoder gets the start
    // of the frame along with the segment's number, so the turn does not decide where the output
    // goes.
    const int segment = job.segmentOrder[turn];
    const StageStatus status = context.segmentEncoder->EncodeSegment(
        job.difOut, segment, LocateSegment(job, segment), kSegmentBudgetBits, job.config.standard->fieldBias);
    if (status != kStageOk) return status;
  }
  return kStageOk;
}

}  // namespace da100
