// Times standard 2400 through the built library, in every layout and against the yardstick, and prints the
// ratios by which the plug-in's speed is judged.
//
//   da100_bench [--benchmark_...] [<picture.ppm>]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/best_times.h"
#include "bench/frame_job.h"
#include "bench/photograph.h"
#include "bench/process_memory.h"
#include "bench/yardstick.h"

using namespace da100;

namespace {

constexpr size_t kPayloadBytes = 461'700;  // of a 2400 frame's video blocks
constexpr uint32_t kWorkers = 4;
constexpr PixelFormat kCoded8Bit{.raster = RGT_NativeCompressed};

// A row of the table. Its name and a column's make a benchmark's name.
struct Layout {
  std::string name;
  PixelFormat format;

  // A layout for which this is false gets no encode benchmark, and its two encode cells print as a
  // dash.
  bool Encodes() const { return format.resolution == RES_Full && format.colorSpace != CS_YCbCr601; }
};

struct Column {
  std::string name;
  CodecOperation_t operation;
  DF_RasterGeometryType_t raster;
};

// The names are also keys: the figures look up yuv8, half and quarter by name, so renaming one
// here turns its ratios into NaN. The raster that an entry holds is replaced by each column's.
const Layout kLayouts[] = {
    {"yuv8", {CT_UCHAR}},
    {"yuv10in16", {CT_USHORT_10_6}},
    {"yuv2.14", {CT_USHORT_2_14}},
    {"yuv8+2", {CT_10Bit_2_8}},
    {"v210", {CT_V210}},
    {"float", {CT_FLOAT}},
    {"yuv8-601", {CT_UCHAR, CS_YCbCr601}},
    {"yuv10in16-601", {CT_USHORT_10_6, CS_YCbCr601}},
    {"yuv2.14-601", {CT_USHORT_2_14, CS_YCbCr601}},
    {"yuv8+2-601", {CT_10Bit_2_8, CS_YCbCr601}},
    {"v210-601", {CT_V210, CS_YCbCr601}},
    {"rgb8", {CT_UCHAR, CS_RGB, CCO_BGRA}},
    {"rgb16", {CT_SHORT, CS_RGB, CCO_BGRA}},
    {"rgb10in16", {CT_USHORT_10_6, CS_RGB, CCO_BGRA}},
    {"rgb2.14", {CT_USHORT_2_14, CS_RGB, CCO_BGRA}},
    {"half", {.resolution = RES_Half}},
    {"quarter", {.resolution = RES_Quarter}},
};

const Column kColumns[] = {
    {"decode/coded", CO_Decode, RGT_NativeCompressed},
    {"decode/full", CO_Decode, RGT_SignalStandard},
    {"encode/coded", CO_Encode, RGT_NativeCompressed},
    {"encode/full", CO_Encode, RGT_SignalStandard},
};

// Wall-clock time is what counts, as the work of a job with several workers may run outside the
// calling thread. `work` is copied, but whatever it refers to must live until the benchmarks have
// run.
template <class Work>
void Register(const std::string& name, Work work) {
  const auto run = [work](benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) work();
  };
  benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The plug-in's benchmarks, and the memory that they take.
class Suite {
 public:
  // The reference's first frame has to be encoded before the loop, since every decode job gets a
  // copy of the compressed result. Memory and allocations are measured as the jobs are added, so a
  // benchmark filter does not leave any job out of those figures.
  explicit Suite(const Picture& picture) : reference_(FrameJob::Encode(picture, kCoded8Bit)) {
    reference_.Start(host_, plugin_);
    for (const Layout& layout : kLayouts) {
      for (const Column& column : kColumns) {
        PixelFormat format = layout.format;
        format.raster = column.raster;
        const std::string name = column.name + "/" + layout.name;
        if (column.operation == CO_Decode) {
          Add(name, FrameJob::Decode(reference_.Frame(), format), decodeMebibytes);
        } else if (layout.Encodes()) {
          Add(name, FrameJob::Encode(picture, format), encodeMebibytes);
        }
      }
    }
    Add("decode/workers", FrameJob::Decode(reference_.Frame(), kCoded8Bit, kWorkers), decodeMebibytes);
    Add("encode/workers", FrameJob::Encode(picture, kCoded8Bit, kWorkers), encodeMebibytes);
  }

  const std::vector<uint8_t>& CodedPixels() const { return reference_.Pixels(); }

  // The most that any job took.
  double decodeMebibytes = 0;
  double encodeMebibytes = 0;
  double allocationsInAFrame = 0;

 private:
  // Moves the job into the list first, because the registered benchmark keeps a reference to it. A
  // std::list never moves its elements, so the reference stays valid as more jobs follow.
  void Add(const std::string& name, FrameJob newJob, double& mebibytes) {
    FrameJob& job = jobs_.emplace_back(std::move(newJob));
    // The job's own buffers exist by now, so the difference covers what Start adds: the codec and
    // its first frame.
    const double resident = ResidentMebibytes();
    job.Start(host_, plugin_);
    mebibytes = std::fmax(mebibytes, ResidentMebibytes() - resident);

    // Counts a second frame, as Start has already run the first and with it any allocation that is
    // made only once.
    const uint64_t allocations = AllocationsSoFar();
    job.Run();
    allocationsInAFrame = std::fmax(allocationsInAFrame, AllocationsSoFar() - allocations);
    Register(name, [&job] { job.Run(); });
  }

  // The order matters: members are destroyed from the last up, so the jobs release their codecs
  // before the plug-in and the host go.
  StandInHost host_;
  LoadedPlugin plugin_{host_};
  FrameJob reference_;
  std::list<FrameJob> jobs_;
};

void PrintTimes(const BestTimes& times, const Yardstick& yardstick) {
  std::printf("\n%-16s", "ms a frame");
  for (const Column& column : kColumns) std::printf("%14s", column.name.c_str());
  for (const Layout& layout : kLayouts) {
    std::printf("\n%-16s", layout.name.c_str());
    for (const Column& column : kColumns) {
      const double time = times[column.name + "/" + layout.name];
      std::isnan(time) ? std::printf("%14s", "-") : std::printf("%14.2f", time);
    }
  }
  // The width of 28 skips the decode/full column, so that the second number lands under
  // encode/coded.
  std::printf("\n%-16s%14.2f%28.2f\n", "yuv8, 4 workers", times["decode/workers"], times["encode/workers"]);
  std::printf("%-16s%14.2f%28.2f  (quality %d, %zu bytes)\n", "libjpeg-turbo", times["decode/yardstick"],
              times["encode/yardstick"], yardstick.Quality(), yardstick.FileBytes());
}

double SlowestFormat(const BestTimes& times, CodecOperation_t operation) {
  // std::fmax passes over a NaN if its other argument is a number, so filtered or unregistered
  // cells do not count. The result is NaN only if no cell has a time.
  double slowest = NAN;
  for (const Layout& layout : kLayouts) {
    for (const Column& column : kColumns) {
      if (column.operation == operation) slowest = std::fmax(slowest, times[column.name + "/" + layout.name]);
    }
  }
  return slowest;
}

// On the raster where the reduced picture saves least.
double AgainstFullResolution(const BestTimes& times, const std::string& reduced) {
  // With 3 of 6 ms on the coded raster and 6 of 10 ms on the full one, the answer is max(0.5, 0.6)
  // = 0.6.
  return std::fmax(times["decode/coded/" + reduced] / times["decode/coded/yuv8"],
                   times["decode/full/" + reduced] / times["decode/full/yuv8"]);
}

// The limits are only printed, not compared, so the exit code says nothing of them. The ratios
// with 4 workers are turned round, so there more is better: 9 ms alone against 2.5 ms gives 3.6.
void PrintFigures(const BestTimes& times, const Suite& suite) {
  const double decode = times["decode/coded/yuv8"];
  const double encode = times["encode/coded/yuv8"];
  const struct {
    const char* name;
    double measured;
    const char* must;
    const char* aim;
  } figures[] = {
      {"decode, against libjpeg-turbo", decode / times["decode/yardstick"], "<= 1.25", "0.8"},
      {"encode, against libjpeg-turbo", encode / times["encode/yardstick"], "<= 3", "2"},
      {"slowest decode, against coded yuv8", SlowestFormat(times, CO_Decode) / decode, "<= 2.5", "1.6"},
      {"slowest encode, against coded yuv8", SlowestFormat(times, CO_Encode) / encode, "<= 2.5", "1.6"},
      {"half resolution, against full", AgainstFullResolution(times, "half"), "<= 0.85", "0.6"},
      {"quarter resolution, against full", AgainstFullResolution(times, "quarter"), "<= 0.85", "0.6"},
      {"decode speed-up with 4 workers", decode / times["decode/workers"], ">= 3", "3.6"},
      {"encode speed-up with 4 workers", encode / times["encode/workers"], ">= 3", "3.6"},
      {"allocations in a frame", suite.allocationsInAFrame, "0", "0"},
      {"resident MiB of a decoder", suite.decodeMebibytes, "<= 10", "less"},
      {"resident MiB of an encoder", suite.encodeMebibytes, "<= 24", "less"},
  };
  std::printf("\n%-36s%10s%10s%8s\n", "", "measured", "must", "aim");
  for (const auto& figure : figures) {
    std::printf("%-36s%10.2f%10s%8s\n", figure.name, figure.measured, figure.must, figure.aim);
  }
}

}  // namespace

int main(int argc, char** argv) try {
  // Takes the library's own flags out of argv, so only the picture's path may be left.
  benchmark::Initialize(&argc, argv);
  if (argc > 2) throw std::runtime_error("usage: da100_bench [--benchmark_...] [<picture.ppm>]");

  // The registered benchmarks refer to both objects, so these must outlive the run. The yardstick
  // needs the suite's pixels and comes second.
  Suite suite(argc == 2 ? ReadPpm(argv[1]) : GeneratePhotograph(k1080i50.fullWidth, k1080i50.lines));
  Yardstick yardstick(suite.CodedPixels(), k1080i50.codedWidth, k1080i50.lines, kPayloadBytes);
  Register("decode/yardstick", [&] { yardstick.Decode(); });
  Register("encode/yardstick", [&] { yardstick.Encode(); });

  BestTimes times;
  benchmark::RunSpecifiedBenchmarks(&times);
  PrintTimes(times, yardstick);
  PrintFigures(times, suite);
} catch (const std::exception& error) {
  std::fprintf(stderr, "da100_bench: %s\n", error.what());
  return 1;
}
