/*
 * Supplies the engine tests with picture sizes, a synthetic picture and a way to measure errors. A
 * host format yields widths and byte counts, from which the engine wrapper sizes its buffers
 * before it runs the codec and expects success. The scene is a pure function of the format, so its
 * encoded frame can be made once per standard and shared by the tests. Comparison reduces two
 * pictures to a peak error and a PSNR.
 */
#include "da100/engine_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>

#include "support/guarded_buffer.h"

namespace da100 {

int HostFormat::Width() const {
  // Both lists are in order of standard, starting at the 1080i50 one. An unknown standard makes
  // at() throw, so such a format can be configured but not measured.
  const std::array widths =
      raster == RGT_NativeCompressed ? std::array{1440, 1280, 960, 960} : std::array{1920, 1920, 1280, 1280};
  return widths.at(standard - kStandard1080i50) / resolution;
}

size_t HostFormat::FrameBytes() const {
  return std::array{576'000, 480'000, 240'000, 288'000}.at(standard - kStandard1080i50);
}

UncompressedFormatDesc HostFormat::Desc() const {
  return {.colorSpace = colorSpace,
          .colorComponentOrder = order,
          .resolution = resolution,
          .componentType = type,
          .bufferFieldOrder = fields,
          .rasterGeometryType = raster};
}

std::ostream& operator<<(std::ostream& out, const HostFormat& host) {
  return out << host.standard << ", raster " << host.raster << ", fields " << host.fields << ", resolution "
             << host.resolution << ", space " << host.colorSpace << ", type " << host.type << ", order "
             << host.order;
}

DVCode Configure(IVelmorCodecInterface& codec, const HostFormat& host, CodecOperation_t operation) {
  return codec.Configure(host.Desc(), {.compressionId = host.standard}, operation);
}

TestEngine::TestEngine(const HostFormat& host, CodecOperation_t operation, bool plain)
    : host_(host), codec_({.usePlain = plain}) {
  // Each engine starts the library again, so a start-up while it is already running has to
  // succeed. Nothing here shuts it down.
  EXPECT_EQ(DVCodecStartup(), DV_OK);
  EXPECT_EQ(Configure(codec_, host, operation), DV_OK);
}

Bytes TestEngine::Encode(const Bytes& pixels, uint8_t fill) {
  GuardedBuffer frame(host_.FrameBytes());
  std::fill_n(frame.data(), frame.size(), fill);
  EXPECT_EQ(codec_.EncodeFrame(frame.data(), pixels.data()), DV_OK);
  return {frame.bytes().begin(), frame.bytes().end()};
}

Bytes TestEngine::Decode(const Bytes& frame, size_t bytes, uint8_t fill) {
  // Zero bytes stands for a tightly packed picture; a test that sets a wider pitch has to pass the
  // larger size itself.
  GuardedBuffer pixels(bytes ? bytes : host_.PictureBytes());
  std::fill_n(pixels.data(), pixels.size(), fill);
  EXPECT_EQ(codec_.DecodeFrame(frame.data(), pixels.data()), DV_OK);
  return {pixels.bytes().begin(), pixels.bytes().end()};
}

Bytes Scene(const HostFormat& host) {
  const int width = host.Width();
  const int lines = host.Lines();
  // Each wave is the sum of a part that runs across and a part that runs down. Luma, Cb, Cr.
  constexpr double kAcross[] = {61, 23, 37};
  constexpr double kDown[] = {47, 31, 17};
  // Bytes 0 to 3 give 1, 0, 2, 0: Cb, luma, Cr, luma.
  const auto component = [](int byte) { return byte % 2 ? 0 : 1 + byte % 4 / 2; };
  std::vector<double> across(2 * width);
  for (int byte = 0; byte < 2 * width; ++byte) {
    // Luma is sampled at the centre of its pixel and chroma at the centre of its pair: bytes 4 to
    // 7 lie at 3.0, 2.5, 3.0 and 3.5 pixels.
    const double u = (byte % 2 ? byte / 2 + 0.5 : byte / 4 * 2 + 1.0) / width;
    across[byte] = 25 * std::sin(kAcross[component(byte)] * u) + 30 * u;
  }

  // The default seed makes the grain the same on every call, which the cached frames depend on.
  std::minstd_rand grain;
  Bytes pixels(host.PictureBytes());
  for (int y = 0; y < lines; ++y) {
    const double v = static_cast<double>(y) / lines;
    double down[3];
    for (int c = 0; c < 3; ++c) down[c] = 25 * std::sin(kDown[c] * v) + 30 * v;
    const int comb = y >= 160 && y < 240 && y % 2 ? 30 : 0;
    // Half of `width` in bytes is a quarter of a row, since a pixel takes two bytes.
    const int grainBytes = y >= 320 && y < 400 ? width / 2 : 0;
    for (int byte = 0; byte < 2 * width; ++byte) {
      const int noise = byte < grainBytes ? grain() % 13 : 0;
      // The sum stays between 40 and 231, so it fits a byte without clamping: each wave adds -25
      // to 55, and the comb and the grain lie on different lines. The extra 0.5 rounds the
      // conversion.
      pixels[y * 2 * width + byte] = 90.5 + across[byte] + down[component(byte)] + comb + noise;
    }
  }
  return pixels;
}

const Bytes& SceneFrame(uint32_t standard) {
  static std::map<uint32_t, Bytes> frames;
  // References into a map survive later insertions, so callers may keep a frame while others are
  // added. The first call for a standard also starts the library.
  Bytes& frame = frames[standard];
  if (frame.empty()) frame = TestEngine({standard}, CO_Encode).Encode(Scene({standard}));
  return frame;
}

namespace {

template <class T>
Difference Measure(const Bytes& actual, const std::vector<T>& expected) {
  EXPECT_EQ(actual.size(), expected.size());
  double peak = 0;
  double squares = 0;
  for (size_t i = 0, count = std::min(actual.size(), expected.size()); i < count; ++i) {
    const double error = actual[i] - expected[i];
    peak = std::max(peak, std::abs(error));
    squares += error * error;
  }
  // Identical pictures give an infinite PSNR, as the sum of squares is zero; an error of 1 in
  // every byte gives about 48.1 dB.
  return {peak, 10 * std::log10(255.0 * 255.0 * actual.size() / squares)};
}

}  // namespace

Difference Compare(const Bytes& actual, const std::vector<double>& expected) {
  return Measure(actual, expected);
}
Difference Compare(const Bytes& actual, const Bytes& expected) { return Measure(actual, expected); }

}  // namespace da100
