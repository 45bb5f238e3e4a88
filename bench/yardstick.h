// libjpeg-turbo on the same 4:2:2 planes as the plug-in codes: the best-tuned codec of the same kind, with
// its accurate DCT. Whatever fails throws std::runtime_error.
#pragma once

#include <turbojpeg.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace da100 {

class Yardstick {
 public:
  // `pixels` are Cb Y' Cr Y' bytes. Settles on the highest quality whose file fits `budgetBytes`.
  Yardstick(std::span<const uint8_t> pixels, int width, int height, size_t budgetBytes);

  void Encode();
  void Decode();

  int Quality() const { return quality_; }
  size_t FileBytes() const { return fileBytes_; }

 private:
  using Handle = std::unique_ptr<void, int (*)(tjhandle)>;

  const int width_;
  const int height_;
  Handle encoder_{tjInitCompress(), tjDestroy};
  Handle decoder_{tjInitDecompress(), tjDestroy};
  std::vector<uint8_t> planes_;
  std::vector<uint8_t> decodedPlanes_;
  std::vector<uint8_t> file_;
  unsigned long fileBytes_ = 0;
  int quality_ = 100;
};

}  // namespace da100
