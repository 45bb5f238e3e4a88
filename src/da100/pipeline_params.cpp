/*
 * Translates the configuration into the parameter structures of the transforms, formatters and
 * resamplers. Two helpers fill what both directions share, and the public functions add the
 * widths, pitch and modes of their own direction. A pitch is copied as given, so it must be
 * resolved beforehand: a row length of 0 is not replaced here.
 */
#include "da100/pipeline_params.h"

#include <numeric>

#include "da100/bitstream/layout/segment_format.h"

namespace da100 {
namespace {

constexpr uint8_t kBitDepth = 10;
// The codes outside these are reserved for timing references.
constexpr ClipLimits kClipLimits{.lumaMax = 1019, .lumaMin = 4, .chromaMax = 1019, .chromaMin = 4};

constexpr uint32_t kDraftDivisor = 2048;

FormatterInfo_t CommonFormatterInfo(const Configuration& config, HostPitch pitch) {
  FormatterInfo_t info;
  // Native frames have the coded width on the host's side too, so no resampling lies between.
  info.width = config.nativeFlag ? config.standard->codedWidth : config.HostWidth();
  info.lines = config.standard->lines;
  info.resolution = config.format.resolution;
  info.colorSpace = config.format.colorSpace;
  info.componentOrder = config.format.colorComponentOrder;
  info.fieldOrder = config.Fields();
  info.fieldGap = pitch.fieldGap;
  info.chromaStructure = kChroma422;
  info.blockLayout = MBL_YYYYCrCrCbCb;
  info.bitDepth = kBitDepth;
  info.clipLimits = kClipLimits;
  // True for 601 YCbCr alone; RGB and 709 leave it false.
  info.convertColor = config.format.colorSpace == CS_YCbCr601;
  return info;
}

ResampleRatio RatioMode(const VideoStandard& standard) {
  switch (standard.id) {
    case kStandard1080i50: return RR_1440To1920;
    case kStandard1080i60: return RR_1280To1920;
    // Takes every standard not named above, so a new one with a ratio other than 960 to 1280 needs
    // its own case. The modes are named from coded to host width, and encoding uses the same ones.
    default: return RR_960To1280;
  }
}

ResamplerInitParams CommonResamplerParams(const Configuration& config) {
  ResamplerInitParams params;
  params.lines = config.Lines();
  params.resolution = config.format.resolution;
  params.ratioMode = RatioMode(*config.standard);
  params.subtractMid = true;
  params.componentType = config.format.componentType;
  params.colorSpace = config.format.colorSpace;
  params.fieldOrder = config.Fields();
  return params;
}

}  // namespace

DCTInitParams DCTParams(const Configuration& config) {
  const InverseWeights& copies = *config.standard->inverseWeights;
  // Picks the coefficient order that suits the chosen implementation. The parameters point into
  // the standard's own tables rather than copying them, so those must outlive any use of the
  // result.
  const BlockWeights& weights = config.factoryContext.usePlain ? copies.natural : copies.scan;
  DCTInitParams params;
  params.blocksPerRow = kBlocksPerMacroblock;
  params.fieldOrder = config.Fields();
  params.resolution = config.format.resolution;
  params.directPlanes = !config.nativeFlag;
  // Lines and width describe the coded raster, whatever resolution the host asked for.
  params.lines = config.standard->lines;
  params.width = config.standard->codedWidth;
  params.inputMode = DCTInputMode::kWeighted;
  params.lumaWeights = weights.luma.data();
  params.chromaWeights = weights.chroma.data();
  return params;
}

FormatterInfo_t OutputFormatterInfo(const Configuration& config, HostPitch pitch) {
  FormatterInfo_t info = CommonFormatterInfo(config, pitch);
  info.outRowBytes = pitch.rowBytes;
  return info;
}

FormatterInfo_t InputFormatterInfo(const Configuration& config, HostPitch pitch, bool tentFilter) {
  FormatterInfo_t info = CommonFormatterInfo(config, pitch);
  info.inRowBytes = pitch.rowBytes;
  info.tentFilter = tentFilter;
  // Unless the input is native, FormatInputBand hands the formatter a buffer of two lines instead
  // of the full planes, and this setting has to agree with that.
  info.bandPlanar = !config.nativeFlag;
  return info;
}

ResamplerInitParams DecodeResamplerParams(const Configuration& config, HostPitch pitch) {
  ResamplerInitParams params = CommonResamplerParams(config);
  params.decoding = true;
  params.srcWidth = config.CodedWidth();
  params.dstWidth = config.HostWidth();
  params.rowBytes = pitch.rowBytes;
  params.fieldGap = pitch.fieldGap;
  // Reduces the widths to the smallest repeating step. From 1440 to 1920 the divisor is 480, which
  // gives 4 outputs for every 3 inputs; from 1280 to 1920 it is 640, which gives 3 for every 2.
  const int steps = std::gcd(params.srcWidth, params.dstWidth);
  params.draftOutputs = params.dstWidth / steps;
  params.draftInputs = params.srcWidth / steps;
  params.draftDivisor = kDraftDivisor;
  params.draftTapCount = kDraftTapCount;
  return params;
}

ResamplerInitParams EncodeResamplerParams(const Configuration& config) {
  ResamplerInitParams params = CommonResamplerParams(config);
  // The widths are swapped against decoding. No host pitch is passed on, because the input
  // formatter has already dealt with it.
  params.srcWidth = config.HostWidth();
  params.dstWidth = config.CodedWidth();
  // The source is the pair buffer of ResampleLinePair, which begins at the band's first line and
  // not at the top of the picture.
  params.bandSource = true;
  return params;
}

}  // namespace da100
