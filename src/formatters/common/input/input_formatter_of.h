// Every input formatter that delivers Y'CbCr: the walks of this folder joined to the readers of one layout.
//
// A reader names its `Source`, a pixel pointer, and has
//   SampleLevels Levels(info, keepUnsigned),
//   void Read(Source, pixels, PlanarLine<int16_t>, SampleLevels).
#pragma once

#include <cstdint>
#include <functional>

#include "formatters/common/host_surface.h"
#include "formatters/common/input/dormant/block_gather.h"
#include "formatters/common/input/dormant/byte_planes.h"
#include "formatters/common/input/line_walk.h"
#include "formatters/common/input/sample_levels.h"

namespace da100 {

// A class's rule derives from one of these two and hides what differs. The engine needs only `LineReader`.
template <class Reader>
struct PlainInputRule {
  using LineReader = Reader;
  using BlockReader = Reader;
  static constexpr GatherRule kGather{};

  // Where the arguments of FormatBlocks point.
  static auto MacroblockRow(const FormatterInfo_t& info, const uint8_t* src, const InputLineOptions& options,
                            uint32_t /*count*/) {
    // By default `src` is the start of the frame and the count is not needed; a rule whose blocks
    // start elsewhere hides this function.
    return Reader::Source::OfFrame(info, src, options);
  }
};

template <class Reader>
struct SimdInputRule : PlainInputRule<Reader> {
  using BytePlaneReader = Reader;
  static constexpr GatherRule kGather{.partialRows = PartialRows::kLines};
  // The mere presence of this member switches on the byte path of ReadLines. With a rule that
  // lacks it, one-byte samples reach WalkInputLines, which refuses them with kStageBadSampleSize.
  static constexpr BytePlaneRule kBytePlanes{};
};

template <class Rule>
class InputFormatterOf : public CDCTInputFormatter {
 public:
  StageStatus FormatLines(const uint8_t* src, int16_t* dst, uint32_t firstLine, uint32_t endLine,
                          const InputLineOptions* options) override {
    // This has to come first, because the next line dereferences `options`.
    if (const StageStatus status = CheckInputArguments(*this, src, dst, options)) return status;
    return ReadLines(info_, src, dst, firstLine, endLine, *options);
  }

  StageStatus FormatBlocks(const uint8_t* src, int16_t* blocks, uint32_t count,
                           const InputLineOptions* options) override {
    using Reader = typename Rule::BlockReader;
    if (!Ready()) return kStageNotReady;
    if (!blocks || !options) return kStageNullArgument;
    // `src` is tested only through the origin of the host, since the rule decides what it points
    // at. `options` must be known to be there before this call.
    const Host host = Rule::MacroblockRow(info_, src, *options, count);
    if (!host.origin) return kStageNullArgument;
    // InputLayout also gives kUnknownFields for a one-field order, so single fields are refused
    // here too.
    if (InputLayout(info_) == kUnknownFields) return kStageBadLayout;

    // A rule with `alwaysSigned` overrides the caller's wish for unsigned samples. With
    // SampleLevels::Of at a depth of 10, signed samples are the codes less 512.
    const SampleLevels levels = Reader::Levels(info_, options->keepUnsigned && !Rule::kGather.alwaysSigned);
    const auto read = RunReader<Reader>(info_, host, levels);
    // The reference spares a copy of the closure. It is valid only until this call returns, so the
    // gather must not keep `read`.
    return GatherYuvMacroblocks(*this, Rule::kGather, std::cref(read), levels.bitDepth, blocks, count,
                                *options);
  }

 protected:
  // Expects that the caller has checked `options` and the field layout; only the origin of the
  // host is tested here.
  static StageStatus ReadLines(const FormatterInfo_t& info, const uint8_t* src, int16_t* dst,
                               uint32_t firstLine, uint32_t endLine, const InputLineOptions& options) {
    using Reader = typename Rule::LineReader;
    const Host host = Source::OfFrame(info, src, options);
    if (!host.origin) return kStageNullArgument;
    const SampleLevels levels = Reader::Levels(info, options.keepUnsigned == 1);

    if constexpr (requires { Rule::kBytePlanes; }) {
      if (info.planarSampleBytes == 1) return FillPlanesOfBytes(info, host, dst, firstLine, endLine, levels);
    }
    const FieldLayout layout = InputLayout(info);
    return WalkInputLines(info, dst, firstLine, endLine, [&](uint32_t line, PlanarLine<int16_t> planes) {
      Reader::Read(host.At(PlaceOfLine(layout, line)), info.width, planes, levels);
    });
  }

 private:
  using Source = typename Rule::LineReader::Source;
  using Host = HostSurface<Source>;

  static StageStatus FillPlanesOfBytes(const FormatterInfo_t& info, const Host& host, void* dst,
                                       uint32_t firstLine, uint32_t endLine, const SampleLevels& levels) {
    // The samples are read without clipping or centring, so that averages are taken of plain
    // codes. The caller's `levels` go separately to FillBytePlanes, to be applied to the bytes.
    const auto read = RunReader<typename Rule::BytePlaneReader>(
        info, host, SampleLevels::Unclipped(Rule::kBytePlanes.codeBits));
    return FillBytePlanes(info, Rule::kBytePlanes, std::cref(read), levels, static_cast<uint8_t*>(dst),
                          firstLine, endLine);
  }

  // `Reader` may differ from the rule's LineReader, but must take the same `Source`, because the
  // host surface is built on that of the LineReader.
  template <class Reader>
  static auto RunReader(const FormatterInfo_t& info, const Host& host, const SampleLevels& levels) {
    // Host, levels and layout are captured by value because the closure is returned and outlives
    // the parameters of this function.
    return [host, levels, layout = InputLayout(info)](const HostRun& run) {
      const auto at = [&](PicturePlace place) { return host.At(PlaceOfLine(layout, place.line)) + place.x; };
      // There is room for 16 luma samples and 8 of each chroma, all zero at first, so `run.pixels`
      // must not exceed kRunPixels.
      RunSamples samples;
      // Only a reader whose chroma filter spans both runs of a row has ReadOn.
      if constexpr (requires { &Reader::ReadOn; }) {
        // Without a preceding run both places are the same, so the reader is never pointed at a
        // pixel outside the row.
        Reader::ReadOn(at(run.follows.value_or(run.start)), at(run.start), run.pixels, samples.Line(),
                       levels);
      } else {
        Reader::Read(at(run.start), run.pixels, samples.Line(), levels);
      }
      return samples;
    };
  }
};

}  // namespace da100
