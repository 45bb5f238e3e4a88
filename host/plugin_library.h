// The plug-in's file, loaded into the process, and its six exports.
#pragma once

#include <da100/plugin.h>

#include <memory>

namespace da100 {

// The library of the same build.
inline constexpr char kBuiltPluginPath[] = DA100_PLUGIN_PATH;

class PluginLibrary {
 public:
  // Throws std::runtime_error if the file cannot be loaded or lacks an export.
  explicit PluginLibrary(const char* path = kBuiltPluginPath);

  // Whether the file is in the process now.
  static bool IsLoaded(const char* path = kBuiltPluginPath);

  decltype(&QEM2RegisterPlugin) registerPlugin;
  decltype(&QEM2RegisterComponent) registerComponent;
  decltype(&QEM2GetClassFactory) getClassFactory;
  decltype(&QEM2CanUnloadNow) canUnloadNow;
  decltype(&QEM2Startup) startup;
  decltype(&QEM2Shutdown) shutdown;

 private:
  std::unique_ptr<void, void (*)(void*)> module_;
};

}  // namespace da100
