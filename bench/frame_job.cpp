/*
 * Pairs a compressed frame with its pixels and takes them through the codec in one direction.
 * Encode and Decode fill the source buffer and leave the other as the zeroed target. Start has to
 * come before Run, because it creates the codec, agrees the formats and describes both buffers.
 * Those descriptions are made from the vectors' addresses, so neither vector may be resized
 * afterwards.
 */
#include "bench/frame_job.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace da100 {
namespace {

void Check(CodecResult result) {
  if (result != CMR_Success) throw std::runtime_error("the codec answered " + std::to_string(result));
}

// The picture's colour between its pixels, when it is stretched to the layout's size.
Color ColorAt(const Picture& picture, const HostLayout& layout, int row, int x) {
  const double column = 1.0 * x * picture.width / layout.Width();
  const uint8_t* line = &picture.argb[size_t{4} * picture.width * (row * picture.height / layout.Rows())];
  const int left = static_cast<int>(column);
  const int right = std::min(left + 1, picture.width - 1);
  const auto level = [&](int c) {
    // Maps 16 to 0 and 235 to 1. Byte 0 of a pixel is alpha, so the colours are 1 to 3.
    return (std::lerp(line[4 * left + c], line[4 * right + c], column - left) - 16) / 219;
  };
  return {level(1), level(2), level(3)};
}

}  // namespace

FrameJob::FrameJob(CodecOperation_t operation, const PixelFormat& format, uint32_t workers)
    : operation_(operation),
      workers_(workers),
      layout_(k1080i50, format),
      frame_(k1080i50.frameBytes),
      pixels_(layout_.Size()) {}

FrameJob FrameJob::Encode(const Picture& picture, const PixelFormat& format, uint32_t workers) {
  FrameJob job(CO_Encode, format, workers);
  for (int row = 0; row < job.layout_.Rows(); ++row) {
    job.layout_.PaintRow(job.pixels_.data(), row,
                         [&](int x) { return ColorAt(picture, job.layout_, row, x); });
  }
  return job;
}

FrameJob FrameJob::Decode(const std::vector<uint8_t>& frame, const PixelFormat& format, uint32_t workers) {
  FrameJob job(CO_Decode, format, workers);
  job.frame_ = frame;
  return job;
}

void FrameJob::Start(StandInHost& host, LoadedPlugin& plugin) {
  codec_ = plugin.CreateCodec();
  auto inputFormat = FindCompressedFormat(*codec_, k1080i50.id);
  auto outputFormat = host.MakeUncompressedFormat(k1080i50.signal, layout_.Format());
  input_ = host.Describe(frame_.data(), frame_.size());
  output_ = host.Describe(pixels_.data(), pixels_.size());
  // The pairs above are in decoding order, so encoding turns both round; swapping only one would
  // match formats with the wrong buffers.
  if (operation_ == CO_Encode) {
    std::swap(inputFormat, outputFormat);
    std::swap(input_, output_);
  }
  Check(codec_->SetInputOutputDataFormats(inputFormat.Get(), outputFormat.Get()));
  Check(codec_->SetValue(kCodecProp_ThreadCount, workers_));
  Run();
}

void FrameJob::Run() { Check(codec_->ProcessFrame(input_.Get(), output_.Get())); }

}  // namespace da100
