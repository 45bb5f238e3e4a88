// One 2400 frame in one direction and format, with its buffers, ready to be run again and again.
// Whatever fails throws std::runtime_error.
#pragma once

#include <cstdint>
#include <vector>

#include "examples/picture.h"
#include "host/loaded_plugin.h"
#include "support/host_layout.h"

namespace da100 {

class FrameJob {
 public:
  static FrameJob Encode(const Picture& picture, const PixelFormat& format, uint32_t workers = 1);
  static FrameJob Decode(const std::vector<uint8_t>& frame, const PixelFormat& format, uint32_t workers = 1);

  // Creates a codec, and takes it through its first frame.
  void Start(StandInHost& host, LoadedPlugin& plugin);
  void Run();

  const std::vector<uint8_t>& Frame() const { return frame_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  FrameJob(CodecOperation_t operation, const PixelFormat& format, uint32_t workers);

  CodecOperation_t operation_;
  uint32_t workers_;
  HostLayout layout_;
  std::vector<uint8_t> frame_;
  std::vector<uint8_t> pixels_;
  InterfacePtr<ICodec> codec_;
  InterfacePtr<IBufferDescriptor> input_;
  InterfacePtr<IBufferDescriptor> output_;
};

}  // namespace da100
