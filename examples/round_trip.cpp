// How a host drives the plug-in: encodes a picture in each DA100 standard, and decodes it again.
//
//   round_trip <output folder> [<picture.ppm>]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "examples/picture.h"
#include "host/loaded_plugin.h"

using namespace da100;

namespace {

void Check(StandInHost& host, CodecResult result) {
  if (result == CMR_Success) return;
  throw std::runtime_error("the codec answered " + std::to_string(result) + ":\n" + host.TakeMessages());
}

// Runs a frame a few times, and answers the shortest time in milliseconds.
double Process(StandInHost& host, ICodec& codec, IBufferDescriptor& input, IBufferDescriptor& output) {
  auto shortest = std::chrono::duration<double, std::milli>::max();
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    Check(host, codec.ProcessFrame(&input, &output));
    shortest = std::min<decltype(shortest)>(shortest, std::chrono::steady_clock::now() - start);
  }
  return shortest.count();
}

void RoundTrip(StandInHost& host, ICodec& codec, IDataFormat& compressed, Picture& source,
               const std::filesystem::path& folder) {
  // The host owns every buffer. Pixels start on a 16-byte boundary, as those of a std::vector do.
  std::vector<uint8_t> frame(compressed.GetValueOr(kDFAttr_FrameSize));
  Picture decoded(source.width, source.height);
  const auto frameBuffer = host.Describe(frame.data(), frame.size());
  const auto sourceBuffer = host.Describe(source.argb.data(), source.argb.size());
  const auto decodedBuffer = host.Describe(decoded.argb.data(), decoded.argb.size());
  const auto pixels = host.MakeUncompressedFormat(
      compressed.GetValueOr(kDFAttr_SignalStandard),
      {.componentType = CT_UCHAR, .colorSpace = CS_RGB, .componentOrder = CCO_ARGB});

  // Which side is compressed decides the direction.
  Check(host, codec.SetInputOutputDataFormats(pixels.Get(), &compressed));
  const double encodeTime = Process(host, codec, *sourceBuffer, *frameBuffer);
  Check(host, codec.SetInputOutputDataFormats(&compressed, pixels.Get()));
  const double decodeTime = Process(host, codec, *frameBuffer, *decodedBuffer);

  const std::string id = std::to_string(compressed.GetValueOr(kDFAttr_CompressionID));
  WriteFile(folder / (id + ".dif"), frame);
  WritePpm(folder / (id + "_source.ppm"), source);
  WritePpm(folder / (id + "_decoded.ppm"), decoded);
  std::printf("%s  %4d x %4d at %5.2f/s  %zu bytes  PSNR %5.2f dB  encode %5.2f ms  decode %5.2f ms\n",
              id.c_str(), source.width, source.height, compressed.GetValueOr(kDFAttr_FrameRate), frame.size(),
              Psnr(source, decoded), encodeTime, decodeTime);
}

void Run(const std::filesystem::path& folder, std::vector<Picture> pictures) {
  StandInHost host;
  LoadedPlugin plugin(host);  // loads the library and calls QEM2Startup
  const InterfacePtr<ICodec> codec = plugin.CreateCodec();

  // The first call fills the host's format with the first of the list, and each later one moves it on.
  const InterfacePtr<IDataFormat> format = host.MakeEmptyFormat();
  for (IDataFormat* entry = format.Get(); codec->GetCDFList(&entry) == CMR_Success;) {
    const int width = format->GetValueOr(kDFAttr_Width);
    const auto picture = std::ranges::find(pictures, width, &Picture::width);
    if (picture != pictures.end()) RoundTrip(host, *codec, *format, *picture, folder);
  }
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 2 && argc != 3) throw std::runtime_error("usage: round_trip <output folder> [<picture.ppm>]");
  std::filesystem::create_directories(argv[1]);
  Run(argv[1], argc == 3 ? std::vector{ReadPpm(argv[2])}
                         : std::vector{GeneratePicture(1920, 1080), GeneratePicture(1280, 720)});
} catch (const std::exception& error) {
  std::fprintf(stderr, "round_trip: %s\n", error.what());
  return 1;
}
