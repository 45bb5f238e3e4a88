#include <gtest/gtest.h>

#include <algorithm>

#include "codec/dormant/code_names.h"
#include "codec/engine_error_map.h"

namespace da100 {
namespace {

TEST(EngineErrorMap, NoFailureOfTheEngineReadsAsSuccess) {
  for (int32_t code = DV_ERR_LOCK_BUFFER; code < DV_OK; ++code) {
    EXPECT_NE(MapEngineResult(DVCode{code}), CMR_Success) << code;
  }
  EXPECT_EQ(MapEngineResult(DV_OK), CMR_Success);
  EXPECT_EQ(MapEngineResult(DVCode{1}), CMR_Success);
}

TEST(CodeNames, NoCodeIsListedTwice) {
  EXPECT_TRUE(
      std::ranges::is_sorted(kRasterGeometryTypeNames, std::less_equal(), &RasterGeometryTypeName::type));
  EXPECT_TRUE(std::ranges::is_sorted(kAudioSampleRates, std::less_equal(), &AudioSampleRate::flag));
}

}  // namespace
}  // namespace da100
