// Other tests judge the codec by what the stand-in host counts and refuses, so that must be right.
#include "host/stand_in_host.h"

#include <gtest/gtest.h>

#include "host/plugin_library.h"

namespace da100 {
namespace {

// Values keep the type they were written with, so reading CompressionID into an int32_t reports a
// mismatch instead of converting it, and GetValueOr hands back the caller's fallback, here 7.
TEST(StandInHost, AnAttributeIsReadOnlyAsTheTypeItWasWritten) {
  StandInHost host;
  const auto format = host.MakeCompressedFormat(2400, SS_1080i);
  EXPECT_EQ(format->GetValueOr(kDFAttr_IsCompressed), kMoxTrue);
  EXPECT_EQ(format->GetValueOr(kDFAttr_Width, 7), 7u);
  int32_t wrongType = 0;
  EXPECT_EQ(format->GetValue(kDFAttr_CompressionID.id, &wrongType), CMR_PropertyTypeMismatch);

  Text name;
  EXPECT_EQ(format->SetValue(kDFAttr_CodecName, "DA100"), CMR_Success);
  ASSERT_EQ(format->GetValue(kDFAttr_CodecName, &name), CMR_Success);
  EXPECT_STREQ(name, "DA100");
}

TEST(StandInHost, CountsTheReferencesThatAChainOfFormatsHolds) {
  StandInHost host;
  InterfacePtr<IDataFormatCodecInfo> first, second;
  ASSERT_EQ(Query(*host.MakeCompressedFormat(2400, SS_1080i), first), MOX_S_OK);
  ASSERT_EQ(Query(*host.MakeCompressedFormat(2401, SS_1080i), second), MOX_S_OK);
  // The three references are the two pointers and the link from first to second. Because second is
  // reset before first, the link alone keeps the second format alive until first goes.
  first->SetNext(second.Get());
  EXPECT_EQ(host.References(), 3);
  second.Reset();
  first.Reset();
  EXPECT_EQ(host.References(), 0);
}

TEST(StandInHost, AFaultStrikesItsSubjectAfterTheCallsItSkips) {
  StandInHost host;
  // Queries for the debug sink neither use up the skip nor fail; the first query for the factory
  // passes and the second is struck.
  host.Inject({.subject = IID_IComponentFactory, .skip = 1});
  InterfacePtr<IComponentFactory> factory;
  InterfacePtr<IHostDebugSink> sink;
  EXPECT_EQ(Query(host, sink), MOX_S_OK);
  EXPECT_EQ(Query(host, factory), MOX_S_OK);
  EXPECT_EQ(Query(host, factory), MOX_E_FAIL);
  EXPECT_EQ(Query(host, sink), MOX_S_OK);
}

TEST(PluginLibrary, AMissingFileIsAnError) {
  EXPECT_THROW(PluginLibrary("./missing.qem"), std::runtime_error);
}

}  // namespace
}  // namespace da100
