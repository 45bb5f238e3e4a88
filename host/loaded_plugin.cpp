/*
 * Starts the plug-in through its exports, makes codecs from its class factory and shuts it down
 * again. Each result goes through Require, which turns a failure into an exception.
 */
#include "host/loaded_plugin.h"

#include <sstream>
#include <stdexcept>

namespace da100 {
namespace {

void Require(MOXResult result, const char* step) {
  if (!Failed(result)) return;
  std::ostringstream message;
  message << "cannot " << step << ": result 0x" << std::hex << result;
  throw std::runtime_error(message.str());
}

}  // namespace

LoadedPlugin::LoadedPlugin(StandInHost& host, const char* path) : host_(host), library_(path) {
  const MOXResult result = library_.startup(&host_);
  // The destructor does not run when a constructor throws, so the shutdown has to come before
  // Require.
  if (Failed(result)) library_.shutdown();  // a failed start-up may already hold the host's factory
  Require(result, "start the plug-in");
}

// library_ is still loaded here; its own destructor closes the file afterwards.
LoadedPlugin::~LoadedPlugin() { library_.shutdown(); }

InterfacePtr<ICodec> LoadedPlugin::CreateCodec() {
  InterfacePtr<IMOXClassFactory> factory;
  Require(library_.getClassFactory(&host_, CLSID_DA100CodecImpl, IID_IMOXClassFactory, factory.VoidOut()),
          "get the class factory");
  InterfacePtr<ICodec> codec;
  Require(factory->CreateInstance(&host_, nullptr, IID_ICodec, codec.VoidOut()), "create the codec");
  return codec;
}

}  // namespace da100
