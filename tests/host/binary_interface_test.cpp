// The host and the library share their headers here, which would hide a wrong order. These tests hold the
// headers to the numbers that real hosts are built with; the property store's tests do so for the typed
// slots.
#include <da100/codec.h>
#include <da100/keys.h>
#include <da100/plugin.h>
#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace da100 {
namespace {

// With g++, clang and MinGW, a pointer to a virtual member begins with its offset in the table, plus one.
template <class... Members>
std::vector<size_t> SlotsOf(Members... members) {
  return {(std::bit_cast<std::array<size_t, 2>>(members)[0] - 1) / sizeof(void*)...};
}

using Slots = std::vector<size_t>;

TEST(BinaryInterface, TheLibrarysOperationsAreInTheirSlots) {
  EXPECT_EQ(SlotsOf(&IMOXUnknown::QueryInterface, &IMOXUnknown::AddRef, &IMOXUnknown::Release,
                    &IMOXClassFactory::CreateInstance),
            (Slots{0, 1, 2, 3}));
  EXPECT_EQ(SlotsOf(&ICMDebug::GetLastError, &ICMDebug::GetErrorString), (Slots{3, 4}));
  EXPECT_EQ(SlotsOf(&ICodec::SetInputOutputDataFormats, &ICodec::ProcessFrame, &ICodec::GetCDFList),
            (Slots{84, 86, 87}));
  EXPECT_EQ(SlotsOf(&IExtendedCodec::SetDataFormatType, &IExtendedCodec::VerifyDataFormat,
                    &IExtendedCodec::SetInputOutputDataFormatsWithMetaData,
                    &IExtendedCodec::ProcessFrameWithMetaData, &IExtendedCodec::EncodeBufferList),
            (Slots{93, 94, 95, 97, 99}));
}

TEST(BinaryInterface, TheHostsOperationsAreInTheirSlots) {
  EXPECT_EQ(SlotsOf(&IComponentFactory::CreateInstance), Slots{3});
  EXPECT_EQ(SlotsOf(&IPluginDefinition::SetAttribute, &IPluginDefinition::DefinePlugin), (Slots{3, 6}));
  EXPECT_EQ(SlotsOf(&IComponentDefinition::DefineComponent), Slots{6});
  EXPECT_EQ(SlotsOf(&IHostDebugSink::Output, &IHostDebugSink::OutputFormatted), (Slots{3, 7}));
  EXPECT_EQ(SlotsOf(&ILogger::Output, &ILogger::OutputFormatted), (Slots{3, 4}));
  EXPECT_EQ(SlotsOf(&IDataFormat::Clone, &IDataFormat::CopyTo, &IDataFormat::IsValid), (Slots{84, 87, 88}));
  EXPECT_EQ(SlotsOf(&IEditableDataFormat::EndEdit, &IEditableDataFormat::BeginEdit), (Slots{3, 4}));
  using Info = IDataFormatCodecInfo;
  EXPECT_EQ(SlotsOf(&Info::SetNext, &Info::GetNext, &Info::SetEncoderID, &Info::GetEncoderID,
                    &Info::SetDecoderID, &Info::GetDecoderID),
            (Slots{3, 4, 5, 6, 7, 8}));
}

TEST(BinaryInterface, AGuidLiesInMemoryAsOnWindows) {
  using Bytes = std::array<uint8_t, 16>;
  EXPECT_EQ(std::bit_cast<Bytes>(kDFAttr_CompressionID.id),
            (Bytes{0x70, 0x64, 0x6D, 0x9E, 0x14, 0xA5, 0x83, 0x47, 0x8C, 0x5C, 0x56, 0x40, 0xCD, 0x8A, 0xFD,
                   0x93}));
}

}  // namespace
}  // namespace da100
