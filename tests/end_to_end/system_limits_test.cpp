// What only the operating system can show: threads and memory over many lives of the library, a thread that
// it will not start, and a buffer of more than 4 GiB. Linux only.
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "end_to_end/plugin_test.h"

namespace da100 {
namespace {

using SystemLimits = PluginTest;

// The cheapest frames that still use both stages.
const HostLayout kQuarter(k720p60, {.resolution = RES_Quarter});

// A thread stays on the system's list for a moment after it has been joined.
bool IsTheOnlyThreadSoon() {
  for (int wait = 0; wait < 1000; ++wait) {
    if (std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}) == 1) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Always 0 under AddressSanitizer, which looks for leaks itself.
size_t HeapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

TEST_F(SystemLimits, ManyLivesOfTheLibraryLeaveNothingBehind) {
  constexpr int kSettlingLives = 8, kLives = 24;
  constexpr size_t kAllocatorCaches = 16 << 10;
  Bytes frame = FrameOf(k720p60);
  size_t settledHeap = 0;
  for (int life = 0; life < kLives; ++life) {
    ASSERT_EQ(Negotiate(CO_Encode, k720p50), CMR_Success);
    ASSERT_EQ(codec_->SetValue(kCodecProp_ThreadCount, 2), CMR_Success);
    ASSERT_EQ(Negotiate(CO_Decode, k720p60), CMR_Success);
    ASSERT_EQ(codec_->SetValue(kCodecProp_ThreadCount, 3), CMR_Success);
    ExpectDecodesTo(frame, kQuarter);

    codec_.Reset();
    plugin_.reset();
    EXPECT_FALSE(PluginLibrary::IsLoaded());
    EXPECT_TRUE(IsTheOnlyThreadSoon());
    EXPECT_EQ(host_.References(), 0);
    if (life == kSettlingLives) settledHeap = HeapInUse();
    if (life > kSettlingLives) {
      EXPECT_LE(HeapInUse(), settledHeap + kAllocatorCaches) << life;
    }
    codec_ = plugin_.emplace(host_).CreateCodec();
  }
}

// While it lives, every new thread asks for a stack that no address space can hold.
class NoNewThreads {
 public:
  NoNewThreads() {
    pthread_getattr_default_np(&usual_);
    pthread_attr_t impossible;
    pthread_attr_init(&impossible);
    pthread_attr_setstacksize(&impossible, size_t{1} << 60);
    pthread_setattr_default_np(&impossible);
  }
  ~NoNewThreads() { pthread_setattr_default_np(&usual_); }

 private:
  pthread_attr_t usual_;
};

TEST_F(SystemLimits, AThreadThatCannotStartFailsOnlyTheCallThatNeededIt) {
  Bytes frame = FrameOf(k720p60);
  ASSERT_EQ(Negotiate(CO_Decode, k720p60, kQuarter.Format()), CMR_Success);
  ASSERT_EQ(codec_->SetValue(kCodecProp_ThreadCount, 2), CMR_Success);
  {
    const NoNewThreads limit;
    EXPECT_EQ(codec_->SetValue(kCodecProp_ThreadCount, 3), CMR_OutOfMemory);
    EXPECT_EQ(ColorBars().Compare(kQuarter, Decode(frame, kQuarter).data(), kBarsTolerance), "");
    EXPECT_EQ(Negotiate(CO_Decode, k720p60), CMR_SetDataTypesFailed);
  }
  ExpectDecodesTo(frame, kQuarter);
  EXPECT_EQ(codec_->GetValueOr(kCodecProp_ThreadCount), 2u);
}

// Only the pages that hold pixels are ever touched. A v210 line on the full raster would clear all the
// others.
TEST_F(SystemLimits, RowsAndFieldsMayLieBeyond32Bits) {
  constexpr size_t kPadding = 32 << 20;
  constexpr size_t kGapRows = 63;  // just under 2 GiB
  const PixelFormat formats[] = {
      {.raster = RGT_NativeCompressed, .resolution = RES_Half},
      {.resolution = RES_Quarter},
      {.componentType = CT_V210, .raster = RGT_NativeCompressed, .fieldOrder = BFO_OddLinesFirst},
      {.componentType = CT_10Bit_2_8, .raster = RGT_NativeCompressed, .fieldOrder = BFO_EvenLinesFirst},
      {.componentType = CT_10Bit_2_8, .fieldOrder = BFO_OddLinesFirst},
      {.componentType = CT_USHORT_10_6},
      {CT_SHORT, CS_RGB, CCO_ARGB, RGT_NativeCompressed},
      {CT_UCHAR, CS_RGB, CCO_BGRA, RGT_SignalStandard, RES_Full, BFO_EvenLinesFirst},
  };
  Bytes frame = FrameOf(k720p60);
  for (const PixelFormat& format : formats) {
    const HostLayout layout(k720p60, format, kPadding, kGapRows);
    SCOPED_TRACE(layout);
    void* const pixels = mmap(nullptr, layout.Size(), PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pixels == MAP_FAILED) GTEST_SKIP() << "the system does not lend that much address space";
    madvise(pixels, layout.Size(), MADV_NOHUGEPAGE);
    const auto unsized = host_.Describe(pixels, 0, layout.RowBytes(), layout.FieldGap());

    ASSERT_EQ(Negotiate(CO_Decode, k720p60, format), CMR_Success);
    EXPECT_EQ(Process(CO_Decode, Describe(frame), unsized), CMR_Success);
    EXPECT_EQ(ColorBars().Compare(layout, static_cast<uint8_t*>(pixels), kBarsTolerance), "");
    if (format.resolution == RES_Full) {
      Bytes encoded(frame.size());
      ASSERT_EQ(Negotiate(CO_Encode, k720p60, format), CMR_Success);
      EXPECT_EQ(Process(CO_Encode, Describe(encoded), unsized), CMR_Success);
      ExpectDecodesTo(encoded, kQuarter);
    }
    munmap(pixels, layout.Size());
  }
}

}  // namespace
}  // namespace da100
