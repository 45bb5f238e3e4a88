// The plug-in as a host normally holds it: loaded and started, then shut down and unloaded.
//
//   StandInHost host;
//   LoadedPlugin plugin(host);
//   auto codec = plugin.CreateCodec();
//   auto compressed = FindCompressedFormat(*codec, 2400);
//   auto pixels = host.MakeUncompressedFormat(SS_1080i);
//   codec->SetInputOutputDataFormats(compressed.Get(), pixels.Get());
//   codec->ProcessFrame(host.Describe(frame, frameSize).Get(), host.Describe(picture, pictureSize).Get());
#pragma once

#include "host/plugin_library.h"
#include "host/stand_in_host.h"

namespace da100 {

// There is one module to a process, so keep one of these at a time, and release every codec before it goes.
// The constructor and CreateCodec throw std::runtime_error when they fail.
class LoadedPlugin {
 public:
  explicit LoadedPlugin(StandInHost& host, const char* path = kBuiltPluginPath);
  ~LoadedPlugin();

  InterfacePtr<ICodec> CreateCodec();

  const PluginLibrary& Exports() const { return library_; }

 private:
  StandInHost& host_;
  PluginLibrary library_;
};

}  // namespace da100
