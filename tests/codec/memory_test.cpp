// Running out of memory, in the component or in the host's objects that it calls.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "codec/da100_codec.h"
#include "codec/module.h"
#include "framework/class_factory.h"
#include "host/stand_in_host.h"
#include "support/failing_allocator.h"

namespace da100 {
namespace {

class CodecMemory : public testing::Test {
 protected:
  // The codec goes first, then the module, and only then are the counts read. An object or host
  // reference that a failed allocation left behind shows up here.
  void TearDown() override {
    codec_.Reset();
    ModuleShutdown();
    EXPECT_EQ(CMOXUnknown::GetObjectCount(), 0u);
    EXPECT_EQ(host_.References(), 0);
  }

  MOXResult Create() {
    return CCMVelmorDA100Codec::CreateInstance(&host_, nullptr, IID_ICodec, codec_.VoidOut());
  }

  // Fails the first allocation of `operation`, then the second and so on, each time on a new codec that
  // `prepare` has seen, and lets `works` try that codec afterwards. Answers the results of the failures.
  template <class Operation, class Works>
  auto FailEachAllocation(
      Operation operation, Works works, const std::function<void()>& prepare = [] {}) {
    std::set<decltype(operation())> results;
    // Ends when StopFailingAllocations() answers false: the operation then got by with fewer than
    // `nth` allocations, so each of them has failed once. That last result is not recorded, so the
    // sets below hold failures alone.
    for (int nth = 1;; ++nth) {
      EXPECT_EQ(Create(), MOX_S_OK);
      prepare();
      FailAllocation(nth);
      const auto result = operation();
      if (!StopFailingAllocations()) return results;
      results.insert(result);
      EXPECT_TRUE(works()) << "after allocation " << nth;
    }
  }

  StandInHost host_;
  InterfacePtr<ICodec> codec_;
};

TEST_F(CodecMemory, StartUpNeedsNoneAndTheClassFactoryReportsItsOwn) {
  InterfacePtr<IMOXClassFactory> factory;
  // Armed before start-up but hit only in Create(), so start-up itself allocated nothing. The
  // results are checked after the failing has been stopped.
  FailAllocation(1);
  const DVCode started = ModuleStartup();
  const MOXResult created =
      CMOXClassFactory::Create(CCMVelmorDA100Codec::CreateInstance, IID_IMOXClassFactory, factory.VoidOut());
  EXPECT_TRUE(StopFailingAllocations());
  EXPECT_EQ(started, DV_OK);
  EXPECT_EQ(created, MOX_E_OUTOFMEMORY);
}

TEST_F(CodecMemory, Creation) {
  // FailEachAllocation() has already made a codec when this operation creates another into the
  // same pointer, so a failure must leave neither of them.
  const auto leavesNothing = [&] {
    return !codec_ && CMOXUnknown::GetObjectCount() == 0 && host_.References() == 0;
  };
  EXPECT_EQ(FailEachAllocation([&] { return Create(); }, leavesNothing), std::set{MOX_E_OUTOFMEMORY});
}

TEST_F(CodecMemory, TheFormatList) {
  const auto list = [&] {
    InterfacePtr<IDataFormat> first;
    return codec_->GetCDFList(first.Out());
  };
  // Runs on the codec whose listing has just failed: all four formats must still be found, so no
  // half-built list may be kept.
  const auto isWhole = [&] {
    for (uint32_t id = 2400; id <= 2403; ++id) {
      if (!FindCompressedFormat(*codec_, id)) return false;
    }
    return true;
  };
  EXPECT_EQ(FailEachAllocation(list, isWhole), std::set{CMR_OutOfMemory});
}

TEST_F(CodecMemory, Negotiation) {
  const auto compressed = host_.MakeCompressedFormat(2402, SS_720p);
  const auto pixels = host_.MakeUncompressedFormat(SS_720p);
  std::vector<uint8_t> picture(1280 * 720 * 2), frame(240'000);
  const auto negotiate = [&] { return codec_->SetInputOutputDataFormats(pixels.Get(), compressed.Get()); };
  const auto encodes = [&] {
    return codec_->ProcessFrame(host_.Describe(picture.data(), picture.size()).Get(),
                                host_.Describe(frame.data(), frame.size()).Get()) == CMR_Success;
  };
  // A codec whose negotiation failed must refuse frames, then accept the same formats and encode,
  // so the order of the three calls matters. Which of the results comes back depends on the
  // allocation that failed.
  EXPECT_EQ(
      FailEachAllocation(negotiate, [&] { return !encodes() && negotiate() == CMR_Success && encodes(); }),
      (std::set{CMR_OutOfMemory, CMR_SetDataTypesFailed, CMR_ImplementorCreateFailed}));
}

TEST_F(CodecMemory, AChangeOfThreads) {
  const auto compressed = host_.MakeCompressedFormat(2402, SS_720p);
  const auto pixels = host_.MakeUncompressedFormat(SS_720p);
  const auto negotiate = [&] { codec_->SetInputOutputDataFormats(pixels.Get(), compressed.Get()); };
  const auto change = [&] { return codec_->SetValue(kCodecProp_ThreadCount, 2); };
  // A failed change must leave the old count of 1 in place and still allow a second try.
  const auto changesNow = [&] {
    return codec_->GetValueOr(kCodecProp_ThreadCount) == 1 && change() == CMR_Success;
  };
  EXPECT_EQ(FailEachAllocation(change, changesNow, negotiate), std::set{CMR_OutOfMemory});
}

}  // namespace
}  // namespace da100
