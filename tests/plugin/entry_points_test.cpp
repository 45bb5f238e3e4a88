/*
 * Drives the plug-in library through its exported functions, with StandInHost counting the
 * references held on it. Tests that need a working codec go through LoadedPlugin. The others call
 * PluginLibrary directly, and those that start it up also shut it down.
 */
#include <gtest/gtest.h>

#include "host/loaded_plugin.h"

namespace da100 {
namespace {

TEST(EntryPoints, TheLibraryLeavesTheProcessEvenAfterItRanThreads) {
  // Declared outside the block so that it outlives the plug-in and its count can be read after the
  // unloading.
  StandInHost host;
  {
    LoadedPlugin plugin(host);
    const auto codec = plugin.CreateCodec();
    const auto compressed = FindCompressedFormat(*codec, 2403);
    const auto pixels = host.MakeUncompressedFormat(SS_720p);
    ASSERT_EQ(codec->SetInputOutputDataFormats(compressed.Get(), pixels.Get()), CMR_Success);
    ASSERT_EQ(codec->SetValue(kCodecProp_ThreadCount, 3), CMR_Success);
    EXPECT_TRUE(PluginLibrary::IsLoaded());
  }
  EXPECT_FALSE(PluginLibrary::IsLoaded());
  EXPECT_EQ(host.References(), 0);
}

TEST(EntryPoints, UnloadingWaitsForEveryFactoryAndComponent) {
  StandInHost host;
  LoadedPlugin plugin(host);
  const PluginLibrary& library = plugin.Exports();
  EXPECT_EQ(library.canUnloadNow(nullptr), MOX_E_INVALIDARG);
  EXPECT_EQ(library.canUnloadNow(&host), MOX_S_OK);

  InterfacePtr<IMOXClassFactory> factory;
  ASSERT_EQ(library.getClassFactory(&host, CLSID_DA100CodecImpl, IID_IMOXClassFactory, factory.VoidOut()),
            MOX_S_OK);
  EXPECT_EQ(library.canUnloadNow(&host), MOX_E_FAIL);
  auto codec = plugin.CreateCodec();
  // From here on the codec alone has to keep the library in use.
  factory.Reset();
  EXPECT_EQ(library.canUnloadNow(&host), MOX_E_FAIL);
  codec.Reset();
  EXPECT_EQ(library.canUnloadNow(&host), MOX_S_OK);
}

TEST(EntryPoints, OnlyTheImplementationClassHasAFactory) {
  StandInHost host;
  const PluginLibrary library;
  // A non-null address, so that the last check can tell whether a refused call wrote to out.
  void* out = &host;
  EXPECT_EQ(library.getClassFactory(nullptr, CLSID_DA100CodecImpl, IID_IMOXClassFactory, &out),
            MOX_E_INVALIDARG);
  EXPECT_EQ(library.getClassFactory(&host, CLSID_DA100Codec, IID_IMOXClassFactory, nullptr),
            MOX_E_INVALIDARG);
  EXPECT_EQ(library.getClassFactory(&host, CLSID_DA100Codec, IID_IMOXClassFactory, &out),
            MOX_CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, &host);
}

TEST(EntryPoints, TheFirstHostsFactoryIsHeldUntilShutdown) {
  StandInHost first, second;
  const PluginLibrary library;
  // Neither a shutdown before any startup nor a startup without a host is an error.
  EXPECT_EQ(library.shutdown(), MOX_S_OK);
  EXPECT_EQ(library.startup(nullptr), MOX_S_OK);
  EXPECT_EQ(library.startup(&first), MOX_S_OK);
  EXPECT_EQ(library.startup(&second), MOX_S_OK);
  EXPECT_EQ(first.References(), 1);
  EXPECT_EQ(second.References(), 0);
  EXPECT_EQ(library.shutdown(), MOX_S_OK);
  EXPECT_EQ(first.References(), 0);
}

TEST(EntryPoints, StartupPassesTheHostsAnswerOn) {
  StandInHost refusing, throwing, serving;
  refusing.Inject({.result = MOX_E_NOINTERFACE});
  throwing.Inject({.effect = FaultEffect::kThrow});
  serving.Inject({.result = 7, .effect = FaultEffect::kServe});
  const PluginLibrary library;
  EXPECT_EQ(library.startup(&refusing), MOX_E_NOINTERFACE);
  EXPECT_EQ(library.startup(&throwing), MOX_E_UNEXPECTED);
  // The 7 comes back as it is, not as MOX_S_OK. It also shows that the two failures left no host
  // behind, since a startup with one already held doesn't take up the new host.
  EXPECT_EQ(library.startup(&serving), 7);
  library.shutdown();
  EXPECT_EQ(serving.References(), 0);
}

}  // namespace
}  // namespace da100
