// The built library, loaded for the whole run, and colour bars by which to judge what it makes.
#pragma once

#include <map>
#include <vector>

#include "findings.h"
#include "host/loaded_plugin.h"
#include "support/color_bars.h"

namespace da100 {

// libFuzzer cannot follow a library that is unloaded, so this one stays.
inline StandInHost& g_host = *new StandInHost;
inline LoadedPlugin& g_plugin = *new LoadedPlugin(g_host);

using Descriptor = InterfacePtr<IBufferDescriptor>;

// The two calls take what goes in first.
inline CodecResult Negotiate(ICodec& codec, CodecOperation_t operation, IDataFormat* compressed,
                             IDataFormat* pixels) {
  if (operation == CO_Encode) std::swap(compressed, pixels);
  return codec.SetInputOutputDataFormats(compressed, pixels);
}

inline CodecResult Process(ICodec& codec, CodecOperation_t operation, Descriptor frame, Descriptor pixels) {
  if (operation == CO_Encode) std::swap(frame, pixels);
  return codec.ProcessFrame(frame.Get(), pixels.Get());
}

// One frame through a component of its own, which starts the module if it is shut down.
inline void Convert(CodecOperation_t operation, std::span<uint8_t> frame, const HostLayout& layout,
                    std::span<uint8_t> pixels) {
  const TestStandard& standard = layout.Standard();
  const auto codec = g_plugin.CreateCodec();
  Negotiate(*codec, operation, g_host.MakeCompressedFormat(standard.id, standard.signal).Get(),
            g_host.MakeUncompressedFormat(standard.signal, layout.Format()).Get());
  Require(Process(*codec, operation, g_host.Describe(frame.data(), frame.size()),
                  g_host.Describe(pixels.data(), pixels.size())) == CMR_Success,
          "a fresh component converts the frame");
}

inline const auto g_framesOfBars = [] {
  std::map<uint32_t, std::vector<uint8_t>> frames;
  for (const TestStandard& standard : kTestStandards) {
    const HostLayout layout(standard, {.raster = RGT_NativeCompressed});
    std::vector<uint8_t> pixels(layout.Size());
    ColorBars().Paint(layout, pixels.data());
    frames[standard.id].resize(standard.frameBytes);
    Convert(CO_Encode, frames[standard.id], layout, pixels);
  }
  return frames;
}();

inline void RequireBars(const HostLayout& layout, std::span<const uint8_t> pixels) {
  const std::string difference = ColorBars().Compare(layout, pixels.data(), kBarsTolerance);
  Require(difference.empty(), "a success gives the picture; " + difference);
}

inline void RequireFrameOfBars(const TestStandard& standard, std::span<uint8_t> frame) {
  const HostLayout layout(standard, {.raster = RGT_NativeCompressed, .resolution = RES_Quarter});
  std::vector<uint8_t> pixels(layout.Size());
  Convert(CO_Decode, frame, layout, pixels);
  RequireBars(layout, pixels);
}

}  // namespace da100
