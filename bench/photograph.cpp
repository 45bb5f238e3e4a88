#include "bench/photograph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace da100 {
namespace {

// From -1 to 1, and always the same for the same arguments.
double Random(int x, int y, int seed) {
  uint32_t hash = x * 0x9E3779B1u + y * 0x85EBCA77u + seed * 0xC2B2AE3Du;
  hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
  hash = (hash ^ hash >> 12) * 0x297A2D39u;
  return (hash ^ hash >> 15) / 2147483648.0 - 1;
}

// Random values `period` pixels apart, with slopes between them.
double Noise(int x, int y, int period, int seed) {
  const auto alongRow = [&](int row) {
    return std::lerp(Random(x / period, row, seed), Random(x / period + 1, row, seed),
                     1.0 * (x % period) / period);
  };
  return std::lerp(alongRow(y / period), alongRow(y / period + 1), 1.0 * (y % period) / period);
}

// Noise at every scale from `period` down, weaker as it gets finer, as natural surfaces have it.
double Texture(int x, int y, int period, int seed) {
  double sum = 0;
  for (double strength = 1; period > 1; period /= 2, strength *= 0.65) {
    sum += strength * Noise(x, y, period, seed + period);
  }
  return sum;
}

}  // namespace

Picture GeneratePhotograph(int width, int height) {
  enum Seed { kOutline = 1000, kSurface = 2000, kGrain = 3000, kColor, kBrightness, kRoughness };
  Picture picture(width, height);
  uint8_t* pixel = picture.argb.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, pixel += 4) {
      // An object lies between two contour lines of a landscape.
      const int object =
          static_cast<int>(std::floor(3 * Texture(x, y, 512, kOutline) - 0.3 * Texture(x, y, 64, kOutline)));
      const double roughness = 16 + 14 * Random(object, 0, kRoughness);
      const double grey = 120 + 50 * Random(object, 0, kBrightness) +
                          roughness * Texture(x, y, 16, kSurface) + 4 * Random(x, y, kGrain);
      for (int c = 1; c <= 3; ++c) {
        const double tint = 25 * Random(object, c, kColor) + 4 * Noise(x, y, 8, c) + 2 * Random(x, y, c);
        pixel[c] = std::lround(std::clamp(grey + tint, 16.0, 235.0));
      }
    }
  }
  return picture;
}

}  // namespace da100
