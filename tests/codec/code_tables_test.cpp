/*
 * Checks the rules that the code tables must keep: engine failures map to something other than
 * success, and table rows hold successive bits.
 */
#include <gtest/gtest.h>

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

TEST(CodeNames, EachCodeIsTheBitAfterTheOneBefore) {
  // Row 0 gives 0, since 1 / 2 truncates; rows 1, 2 and 3 give 1, 2 and 4.
  const auto bit = [](size_t row) { return (1u << row) / 2; };
  for (size_t row = 0; row < std::size(kRasterGeometryTypeNames); ++row) {
    EXPECT_EQ(kRasterGeometryTypeNames[row].type, bit(row));
  }
  for (size_t row = 0; row < std::size(kAudioSampleRates); ++row)
    EXPECT_EQ(kAudioSampleRates[row].flag, bit(row));
}

}  // namespace
}  // namespace da100
