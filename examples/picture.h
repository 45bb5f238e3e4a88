// The example's pictures and files. Whatever fails throws std::runtime_error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace da100 {

// 8-bit A, R', G', B' at the studio levels that the codec expects: black is 16 and white 235.
struct Picture {
  Picture(int width, int height) : width(width), height(height), argb(size_t{4} * width * height, 255) {}

  int width;
  int height;
  std::vector<uint8_t> argb;
};

// A sunset over water, above a strip of colour bars.
Picture GeneratePicture(int width, int height);

// In decibels, over R', G' and B'.
double Psnr(const Picture& a, const Picture& b);

// Binary PPM, with black at 0 and white at 255. Only 1920 x 1080 and 1280 x 720 are read.
Picture ReadPpm(const std::filesystem::path& path);
void WritePpm(const std::filesystem::path& path, const Picture& picture);

void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace da100
