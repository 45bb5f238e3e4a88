// The exact bytes of every standard and layout. Each platform is held to the same table, and so is any change
// that is only meant to make the codec faster. Other tests judge whether these bytes are right.
#include <cstring>
#include <random>

#include "end_to_end/plugin_test.h"

namespace da100 {
namespace {

// One for each of kTestStandards, over both rasters and both component orders.
using Sums = std::array<uint32_t, kTestStandards.size()>;

struct Row {
  const char* name;
  PixelFormat format;
  Sums decoded;
  Sums encodedAgain{};  // of the frames that those pictures give
};

// clang-format off
const Row kRows[] = {
    {"YCbCr8", {CT_UCHAR},
     {0x5DB984E0, 0x137FB7FE, 0xCC492DF4, 0xCC492DF4}, {0xF0589118, 0xA5B2E362, 0xDD51AE56, 0xD154A456}},
    {"YCbCr10In16", {CT_USHORT_10_6},
     {0x7103CA72, 0x0B29E534, 0xACAE7E5F, 0xACAE7E5F}, {0x7A58936F, 0x5BF51FCB, 0x4C21E38E, 0x69391D6C}},
    {"YCbCr2_14", {CT_USHORT_2_14},
     {0x04AEFF48, 0xC30DBD0C, 0x7DF9CB0F, 0x7DF9CB0F}, {0xE317F43B, 0x9694727E, 0xCA0E5756, 0x74FBC777}},
    {"YCbCrFloat", {CT_FLOAT},
     {0xB4F0D215, 0x461244C2, 0x7885C581, 0x7885C581}, {0x7A58936F, 0x5BF51FCB, 0x4C21E38E, 0x69391D6C}},
    {"V210", {CT_V210},
     {0x8943DA60, 0x34DB26BA, 0x3AFDE532, 0x3AFDE532}, {0x7A58936F, 0x5BF51FCB, 0x4C21E38E, 0x69391D6C}},
    {"YCbCr8Plus2", {CT_10Bit_2_8},
     {0xFF99A8DA, 0x514398A2, 0x5C42D15B, 0x5C42D15B}, {0x7A58936F, 0x5BF51FCB, 0x4C21E38E, 0x69391D6C}},
    {"Rgb8", {CT_UCHAR, CS_RGB},
     {0x53A6D0A1, 0xDFAFBAF2, 0x2481670C, 0x2481670C}, {0x811BE447, 0x1B0668F0, 0xBB7D15DC, 0x9C0579A7}},
    {"Rgb16", {CT_SHORT, CS_RGB},
     {0xA22A94F6, 0x956FD651, 0x1DCE1F96, 0x1DCE1F96}, {0x61EDC55D, 0x31BB5D30, 0x02F29489, 0xE63FCEC0}},
    {"Rgb10In16", {CT_USHORT_10_6, CS_RGB},
     {0xCF906897, 0x8E4D157F, 0xABD482FB, 0xABD482FB}, {0x1B925D3E, 0xD5536574, 0x7D058E97, 0x00C6D242}},
    {"Rgb2_14", {CT_USHORT_2_14, CS_RGB},
     {0x8271066F, 0xA980AB31, 0x5074D470, 0x5074D470}, {0x92A4FDF5, 0x881E4B5C, 0xE8667A85, 0xAFF6D14E}},
    {"Half", {.resolution = RES_Half},
     {0xBB8E2ECA, 0x69945BE6, 0xF4FEA154, 0xF4FEA154}},
    {"Quarter", {.resolution = RES_Quarter},
     {0x1E33F197, 0x3569CE32, 0x781B8B22, 0x781B8B22}},
};
// clang-format on

class Checksum {
 public:
  void Add(std::span<const uint8_t> bytes) {
    for (size_t i = 0; i + sizeof(uint64_t) <= bytes.size(); i += sizeof(uint64_t)) {
      uint64_t word;
      std::memcpy(&word, &bytes[i], sizeof word);
      state_ = (state_ ^ state_ >> 32 ^ word) * 0x9E3779B97F4A7C15;
    }
  }
  uint32_t Value() const { return state_ >> 32; }

 private:
  uint64_t state_ = 1;
};

// Integer arithmetic only, so that it is the same picture everywhere. Bands of 40 lines take turns: ramps,
// fields that differ, edges over the whole range, and grain that grows until it overflows its segments.
Bytes Scene(const HostLayout& layout) {
  std::minstd_rand grain;
  Bytes pixels(layout.Size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    const size_t y = i / layout.RowBytes();
    const size_t x = i % layout.RowBytes();
    const size_t ramp = 16 + (x / (5 + x % 4) + y / 3) % 160;
    switch (y / 40 % 4) {
      case 0: pixels[i] = ramp; break;
      case 1: pixels[i] = ramp + y % 2 * 60; break;
      case 2: pixels[i] = (x / (22 + x % 4 * 6) + y / 7) % 2 * 255; break;
      default: pixels[i] = ramp + grain() % (1 + x / 36);
    }
  }
  return pixels;
}

// Y'CbCr is decoded to BT.601 in its second order, which only a decode offers.
std::vector<PixelFormat> VariantsOf(PixelFormat format) {
  std::vector<PixelFormat> variants;
  const bool rgb = format.colorSpace == CS_RGB;
  for (const bool second : {false, true}) {
    format.componentOrder = rgb ? (second ? CCO_BGRA : CCO_ARGB) : (second ? CCO_YCbYCr : CCO_CbYCrY);
    if (second && !rgb) format.colorSpace = CS_YCbCr601;
    for (const auto raster : {RGT_SignalStandard, RGT_NativeCompressed}) {
      format.raster = raster;
      variants.push_back(format);
    }
  }
  return variants;
}

class Checksums : public PluginTest, public testing::WithParamInterface<size_t> {
 protected:
  Bytes EncodePixels(const HostLayout& layout, uint8_t* pixels) {
    Bytes frame(layout.Standard().frameBytes);
    EXPECT_EQ(Negotiate(CO_Encode, layout.Standard(), layout.Format()), CMR_Success) << layout;
    EXPECT_EQ(Process(CO_Encode, Describe(frame), Describe(pixels, layout)), CMR_Success) << layout;
    return frame;
  }
};

TEST_P(Checksums, AreThoseOnRecord) {
  const TestStandard& standard = kTestStandards[GetParam()];
  const HostLayout coded(standard, {.raster = RGT_NativeCompressed});
  Bytes frame = EncodePixels(coded, Scene(coded).data());
  for (const Row& row : kRows) {
    Checksum decoded, encodedAgain;
    for (const PixelFormat& format : VariantsOf(row.format)) {
      const HostLayout layout(standard, format);
      ASSERT_EQ(Negotiate(CO_Decode, standard, format), CMR_Success) << layout;
      GuardedBuffer pixels = Decode(frame, layout);
      decoded.Add(pixels.bytes());
      if (format.resolution == RES_Full && format.colorSpace != CS_YCbCr601) {
        encodedAgain.Add(EncodePixels(layout, pixels.data()));
      }
    }
    EXPECT_EQ(decoded.Value(), row.decoded[GetParam()]) << row.name << " decoded";
    EXPECT_EQ(encodedAgain.Value(), row.encodedAgain[GetParam()]) << row.name << " encoded again";
  }
}

INSTANTIATE_TEST_SUITE_P(, Checksums, testing::Range(size_t{0}, kTestStandards.size()),
                         [](const auto& info) { return std::to_string(kTestStandards[info.param].id); });

}  // namespace
}  // namespace da100
