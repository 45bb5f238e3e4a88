// Every format that the codec offers, in every standard that it is paired with, judged by colour bars.
#include "codec/formats/supported_formats.h"
#include "end_to_end/plugin_test.h"

namespace da100 {
namespace {

// Where frames are slow, each component type runs on each raster with just one of its component and field
// orders; they take turns.
constexpr bool kEveryOrder = DA100_FAST_FRAMES;

template <class Enum>
std::vector<Enum> ValuesOf(Enum mask) {
  std::vector<Enum> values;
  for (uint32_t bit = 1; bit <= mask; bit *= 2) {
    if (mask & bit) values.push_back(Enum{bit});
  }
  return values;
}

std::vector<PixelFormat> FormatsOf(const UncompressedFormatDesc& family, size_t turn) {
  const auto componentOrders = ValuesOf(family.colorComponentOrder);
  const auto fieldOrders = ValuesOf(family.bufferFieldOrder);
  const size_t orders = componentOrders.size() * fieldOrders.size();
  std::vector<PixelFormat> formats;
  for (const auto colorSpace : ValuesOf(family.colorSpace)) {
    for (const auto type : ValuesOf(family.componentType)) {
      for (const auto raster : ValuesOf(family.rasterGeometryType)) {
        for (size_t i = 0; i < (kEveryOrder ? orders : 1); ++i) {
          const size_t order = turn++ % orders;
          formats.push_back({type, colorSpace, componentOrders[order / fieldOrders.size()], raster,
                             family.resolution, fieldOrders[order % fieldOrders.size()]});
        }
      }
    }
  }
  return formats;
}

class FormatPairs : public PluginTest, public testing::WithParamInterface<uint32_t> {
 protected:
  const TestStandard& Standard() const { return kTestStandards[GetParam()]; }

  // Two in five have padded rows and a gap between their fields.
  std::vector<HostLayout> LayoutsOf(std::span<const FormatPairRange> pairs) const {
    std::vector<HostLayout> layouts;
    for (const FormatPairRange& pair : pairs) {
      if (GetParam() < pair.firstCompression || GetParam() > pair.lastCompression) continue;
      for (uint32_t row = pair.firstFormat; row <= pair.lastFormat; ++row) {
        EXPECT_EQ(kUncompressedFormats[row].signalStandard, Standard().signal);
        for (const PixelFormat& format : FormatsOf(kUncompressedFormats[row], GetParam())) {
          const bool padded = layouts.size() % 5 < 2;
          layouts.emplace_back(Standard(), format, padded ? 48 : 0, padded ? 2 : 0);
        }
      }
    }
    return layouts;
  }

  const ColorBars twoFields_{.secondFieldLift = 0.1};
};

TEST_P(FormatPairs, Encode) {
  const std::vector<HostLayout> layouts = LayoutsOf(kEncodeFormatPairs);
  EXPECT_EQ(layouts.size(), kEveryOrder ? 102u : 18u);
  for (const HostLayout& layout : layouts) {
    SCOPED_TRACE(layout);
    Bytes frame = NegotiateAndEncode(layout, twoFields_);
    ExpectDecodesTo(frame, {Standard(), {.raster = RGT_NativeCompressed}}, twoFields_);
  }
}

TEST_P(FormatPairs, Decode) {
  const std::vector<HostLayout> layouts = LayoutsOf(kDecodeFormatPairs);
  EXPECT_EQ(layouts.size(), kEveryOrder ? 188u : 36u);
  Bytes frame = FrameOf(Standard(), twoFields_);
  // A reduced picture blends the two fields wherever they were coded together.
  Bytes stillFrame = FrameOf(Standard());
  for (const HostLayout& layout : layouts) {
    if (layout.Format().resolution == RES_Full) {
      ExpectDecodesTo(frame, layout, twoFields_);
    } else {
      ExpectDecodesTo(stillFrame, layout);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, FormatPairs, testing::Range(0u, 4u),
                         [](const auto& info) { return std::to_string(kTestStandards[info.param].id); });

}  // namespace
}  // namespace da100
