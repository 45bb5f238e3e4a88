/*
 * Codes the plug-in's pixels with libjpeg-turbo: the constructor splits them into planes and
 * settles the quality, which leaves a finished file, so Encode and Decode may follow in any order.
 */
#include "bench/yardstick.h"

#include <stdexcept>

namespace da100 {
namespace {

constexpr int kNoRowPadding = 1;
// The library may not replace the file's buffer, which tjBufSize makes large enough for the worst
// case.
constexpr int kFlags = TJFLAG_ACCURATEDCT | TJFLAG_NOREALLOC;

void Check(int result) {
  if (result != 0) throw std::runtime_error(tjGetErrorStr());
}

}  // namespace

Yardstick::Yardstick(std::span<const uint8_t> pixels, int width, int height, size_t budgetBytes)
    : width_(width),
      height_(height),
      planes_(pixels.size()),
      decodedPlanes_(pixels.size()),
      file_(tjBufSize(width, height, TJSAMP_422)) {
  const size_t pairs = pixels.size() / 4;
  for (size_t pair = 0; pair < pairs; ++pair) {
    // Y' fills the first half, then Cb and Cr a quarter each: with 8 pairs they start at 0, 16 and
    // 24.
    planes_[2 * pair] = pixels[4 * pair + 1];
    planes_[2 * pair + 1] = pixels[4 * pair + 3];
    planes_[2 * pairs + pair] = pixels[4 * pair];
    planes_[3 * pairs + pair] = pixels[4 * pair + 2];
  }
  // Each try replaces the file, and quality 1 is kept even if it exceeds the budget.
  for (Encode(); fileBytes_ > budgetBytes && quality_ > 1; Encode()) --quality_;
}

void Yardstick::Encode() {
  uint8_t* file = file_.data();
  Check(tjCompressFromYUV(encoder_.get(), planes_.data(), width_, kNoRowPadding, height_, TJSAMP_422, &file,
                          &fileBytes_, quality_, kFlags));
}

void Yardstick::Decode() {
  Check(tjDecompressToYUV2(decoder_.get(), file_.data(), fileBytes_, decodedPlanes_.data(), width_,
                           kNoRowPadding, height_, kFlags));
}

}  // namespace da100
