/*
 * Makes a synthetic picture, reads and writes PPM files and measures the difference between two
 * pictures. Pixels are held as four bytes with alpha first, which stays at the 255 that Picture
 * gives it; loops over the bytes skip it through IsAlpha. Files have full-range levels and memory
 * has studio levels, so ReadPpm converts through ToStudio and WritePpm through ToFullRange. Scene
 * works on positions relative to the height, so pictures of the same shape show the same view at
 * different sizes.
 */
#include "examples/picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

namespace da100 {
namespace {

constexpr double kBlack = 16;
constexpr double kWhite = 235;

// Each from 0 to 1.
using Rgb = std::array<double, 3>;

// Rounds to the nearest code, so 0.5 gives 125.5 and then 126; clamping first keeps grain from
// leaving 16 to 235.
uint8_t ToStudio(double level) { return std::lround(std::lerp(kBlack, kWhite, std::clamp(level, 0.0, 1.0))); }

uint8_t ToFullRange(uint8_t code) {
  return std::lround(255 * std::clamp((code - kBlack) / (kWhite - kBlack), 0.0, 1.0));
}

bool IsAlpha(size_t index) { return index % 4 == 0; }

Rgb Mix(const Rgb& a, const Rgb& b, double amount) {
  const double t = std::clamp(amount, 0.0, 1.0);
  return {std::lerp(a[0], b[0], t), std::lerp(a[1], b[1], t), std::lerp(a[2], b[2], t)};
}

// Positions are in picture heights, from the top left.
constexpr double kAspect = 16.0 / 9;
constexpr double kHorizon = 0.55;
constexpr double kBarsTop = 0.88;
// Dividing a distance by this gives a Mix amount that goes from 0 to 1 within 0.002 of the height,
// about two lines of 1080, which softens the edges.
constexpr double kEdge = 0.002;

Rgb AboveHorizon(double x, double y) {
  const double fromSun = std::hypot(x - 1.15, y - 0.3);
  Rgb color = Mix({0.1, 0.2, 0.5}, {0.95, 0.55, 0.25}, y / kHorizon);
  color = Mix(color, {1, 0.8, 0.5}, std::exp(-7 * fromSun));
  color = Mix(color, {1, 0.97, 0.85}, (0.06 - fromSun) / kEdge);
  const double ridge = 0.44 + 0.05 * std::sin(4 * x) + 0.02 * std::sin(13 * x + 1) + 0.005 * std::sin(59 * x);
  const double foliage = std::sin(170 * x + 5 * std::sin(61 * y)) * std::sin(230 * y + 6 * std::sin(47 * x));
  const Rgb hills = Mix({0.08, 0.12, 0.1}, {0.14, 0.22, 0.13}, 0.5 + 0.5 * foliage);
  return Mix(color, hills, (y - ridge) / kEdge);
}

Rgb Scene(double x, double y) {
  if (y < kHorizon) return AboveHorizon(x, y);
  if (y < kBarsTop) {
    const double depth = y - kHorizon;
    // The sky is mirrored at the horizon, and the ripple grows with depth from nothing there.
    const double ripple = 0.05 * depth * std::sin(14 / (depth + 0.12) + 3 * std::sin(11 * x));
    return Mix(AboveHorizon(x + ripple, kHorizon - depth + ripple), {0.03, 0.1, 0.2}, 0.3 + depth);
  }
  // Bars 0 to 7 count in binary, each set bit turning one colour off: bar 0 is grey, bar 1 lacks
  // blue and is yellow, bar 7 is black.
  const int bar = static_cast<int>(8 * x / kAspect);
  return {bar & 2 ? 0 : 0.75, bar & 4 ? 0 : 0.75, bar & 1 ? 0 : 0.75};
}

// The next number of a PPM header, past any comments.
int ReadNumber(std::istream& in) {
  while ((in >> std::ws).peek() == '#') in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  // Stays 0 if no number follows; the stream has then failed, which ReadPpm's header check
  // notices.
  int number = 0;
  in >> number;
  return number;
}

}  // namespace

Picture GeneratePicture(int width, int height) {
  Picture picture(width, height);
  std::minstd_rand random;
  uint8_t* pixel = picture.argb.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, pixel += 4) {
      const Rgb color = Scene(1.0 * x / height, 1.0 * y / height);
      const double grain = 0.02 * random() / random.max() - 0.01;
      for (int c = 0; c < 3; ++c) pixel[1 + c] = ToStudio(color[c] + grain);
    }
  }
  return picture;
}

// The mean square is taken over three colours per pixel. Equal pictures divide by zero, which
// gives infinity. `b` must be no smaller than `a`.
double Psnr(const Picture& a, const Picture& b) {
  double squares = 0;
  for (size_t i = 0; i < a.argb.size(); ++i) {
    if (!IsAlpha(i)) squares += std::pow(a.argb[i] - b.argb[i], 2);
  }
  return 10 * std::log10(255.0 * 255 * 3 * a.width * a.height / squares);
}

Picture ReadPpm(const std::filesystem::path& path) {
  const auto require = [&](bool holds, const std::string& complaint) {
    if (!holds) throw std::runtime_error(path.string() + " " + complaint);
  };
  std::ifstream in(path, std::ios::binary);
  require(in.is_open(), "cannot be opened");
  require(in.get() == 'P' && in.get() == '6', "is not a binary PPM (P6)");
  const int width = ReadNumber(in);
  const int height = ReadNumber(in);
  const int white = ReadNumber(in);
  // Exactly one byte separates the header from the pixels; skipping more could swallow a sample
  // that looks like white space.
  require(in.ignore().good() && white > 0 && white <= 65535, "has a damaged header");
  require((width == 1920 && height == 1080) || (width == 1280 && height == 720),
          "is " + std::to_string(width) + " x " + std::to_string(height) + ", not 1920 x 1080 or 1280 x 720");

  Picture picture(width, height);
  for (size_t i = 0; i < picture.argb.size(); ++i) {
    if (IsAlpha(i)) continue;
    // Samples take two bytes, the high one first, if white is above 255. It is read in a statement
    // of its own to fix the order.
    const int high = white > 255 ? in.get() : 0;
    picture.argb[i] = ToStudio((256.0 * high + in.get()) / white);
  }
  // Past the end of the file get() answers -1 and the loop runs on, so the loss is noticed only
  // here.
  require(in.good(), "ends before its last pixel");
  return picture;
}

void WritePpm(const std::filesystem::path& path, const Picture& picture) {
  const std::string header =
      "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
  std::vector<uint8_t> bytes(header.begin(), header.end());
  for (size_t i = 0; i < picture.argb.size(); ++i) {
    if (!IsAlpha(i)) bytes.push_back(ToFullRange(picture.argb[i]));
  }
  WriteFile(path, bytes);
}

void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Flushing brings out errors such as a full disk before the stream's destructor, which would
  // hide them.
  if (!out.flush()) throw std::runtime_error(path.string() + " cannot be written");
}

}  // namespace da100
