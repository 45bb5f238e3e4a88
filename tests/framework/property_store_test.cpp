/*
 * Checks how components store properties: a registry finds a property by class and identifier and
 * knows its type name and offset, and the value is read or written in the component that was
 * called. Calls go through ICMUnknown, either by overload or by slot number with CallSlot, which
 * pins the order of the virtual functions. RegisterAs aims a property of a chosen type at the
 * bytes of `late` and fills them with a marker, so that BytesWritten can tell how much a write
 * touched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/test_component.h"
#include "support/raw_slot.h"

namespace da100 {
namespace {

// Values written in these tests must not contain this byte, as BytesWritten would take it for
// untouched.
constexpr char kUntouched = 0x5A;
constexpr size_t kNoSlot = 0;

// The registry lasts as long as the process, so every registration takes an identifier of its own.
GUID NewGuid() {
  static uint32_t last = 0;
  return {++last, 0, 0, {}};
}

struct ValueSlots {
  std::string_view typeName;
  size_t size, write, read;
};

template <class T>
constexpr ValueSlots Slots(size_t write, size_t read) {
  return {TypeName<T>(), sizeof(T), write, read};
}

// Written out here on purpose: these are the numbers that hosts are built with.
constexpr ValueSlots kValueSlots[] = {
    Slots<AudioChannelType_t>(3, 43),
    Slots<DF_SampleType_t>(4, 44),
    Slots<IDataFormatType_t>(kNoSlot, 45),
    Slots<AudioCompressionType_t>(5, 46),
    Slots<AudioCompressionFamily_t>(6, 47),
    Slots<AudioChannelMode_t>(7, 48),
    Slots<MediaStreamType_t>(8, 49),
    Slots<BD_BufferStatus_t>(9, 50),
    Slots<DF_BitRateType_t>(10, 51),
    Slots<DF_Profile_t>(11, 52),
    Slots<DF_Level_t>(12, 53),
    Slots<Pointer>(13, 54),
    Slots<CodecOperation_t>(14, 55),
    Slots<DF_FrameLayout_t>(15, 56),
    Slots<DF_BufferLineOrientation_t>(16, 57),
    Slots<DF_ColorSiting_t>(17, 58),
    Slots<DF_AspectRatio_t>(18, 59),
    Slots<DF_ComponentRangeType_t>(19, 60),
    Slots<DF_CompressionFactorLabelType_t>(20, 61),
    Slots<DF_CompressionFamilyEnum_t>(21, 62),
    Slots<DF_CompressedFrameType_t>(22, 63),
    Slots<DF_CompressionType_t>(23, 64),
    Slots<DF_RasterGeometryType_t>(24, 65),
    Slots<DF_BufferFieldOrder_t>(25, 66),
    Slots<DF_ComponentType_t>(26, 67),
    Slots<DF_SignalStandard_t>(27, 68),
    Slots<DF_Resolution_t>(28, 69),
    Slots<DF_ChromaSubSampling_t>(29, 70),
    Slots<DF_ColorComponentOrder_t>(30, 71),
    Slots<DF_ColorSpace_t>(31, 72),
    Slots<_moxBool>(33, 74),
    Slots<double>(34, 75),
    Slots<int64_t>(35, 76),
    Slots<uint64_t>(36, 77),
    Slots<int32_t>(37, 78),
    Slots<uint32_t>(38, 79),
    Slots<int16_t>(39, 80),
    Slots<uint16_t>(40, 81),
    Slots<int8_t>(41, 82),
    Slots<uint8_t>(42, 83),
};

class PropertyStoreTest : public testing::Test {
 protected:
  // Registers the start of the component's `late` bytes, with the rest as their guard.
  GUID RegisterAs(std::string_view typeName) {
    const GUID property = NewGuid();
    // Each registration refills the bytes, so properties from earlier calls share this storage and
    // lose their value.
    std::memset(component_.late, kUntouched, kTextSize);
    // Offsets count from the CCMUnknown part, so that cast must come before the one to bytes. A
    // pointer to the whole component would be off by the bases in front of it.
    const ptrdiff_t offset = component_.late - reinterpret_cast<char*>(static_cast<CCMUnknown*>(&component_));
    RegisterPropertyInfo({component_.classUID_, property}, {typeName, offset, false});
    return property;
  }

  template <class T>
  GUID Register(T& field, bool readOnly = false) {
    const GUID property = NewGuid();
    component_.RegisterProperty(property, field, readOnly);
    return property;
  }

  static size_t BytesWritten(const Text& bytes) { return kTextSize - std::ranges::count(bytes, kUntouched); }

  // What a field holds after a write that it must accept.
  template <class Field, class T>
  Field Stored(T value) {
    const GUID property = RegisterAs(TypeName<Field>());
    Field field{};
    EXPECT_EQ(face_.SetValue(property, value), CMR_Success);
    EXPECT_EQ(BytesWritten(component_.late), sizeof field);
    EXPECT_EQ(face_.GetValue(property, &field), CMR_Success);
    return field;
  }

  // For fields of u8, i8, u16, i16, u32, i32, u64, i64, double and an enumeration: Y if it takes a T.
  template <class T>
  std::string FieldsThatTake() {
    std::string row;
    for (const auto field : {"uint8_t", "int8_t", "uint16_t", "int16_t", "uint32_t", "int32_t", "uint64_t",
                             "int64_t", "double", "_moxBool"}) {
      // RegisterAs runs before the write, so each field starts from untouched bytes. A ? marks any
      // other outcome, such as a refusal that still wrote something.
      const CodecResult result = face_.SetValue(RegisterAs(field), T{1});
      const bool refused = result == CMR_PropertyTypeMismatch && BytesWritten(component_.late) == 0;
      row += result == CMR_Success ? 'Y' : refused ? '-' : '?';
    }
    return row;
  }

  TestComponent component_;
  ICMUnknown& face_ = component_;
};

TEST_F(PropertyStoreTest, EachReadSlotServesItsOwnTypeAloneAndAtItsWidth) {
  for (const ValueSlots& field : kValueSlots) {
    SCOPED_TRACE(field.typeName);
    const GUID property = RegisterAs(field.typeName);
    // The source is filled with 1 because copied marker bytes would look unwritten in `out`.
    std::memset(component_.late, 1, kTextSize);
    for (const ValueSlots& slots : kValueSlots) {
      alignas(8) Text out;
      std::memset(out, kUntouched, sizeof out);
      // Only the field's own slot may succeed, even where another type has the same size.
      const bool own = &slots == &field;
      EXPECT_EQ(CallSlot<CodecResult>(&face_, slots.read, &property, out),
                own ? CMR_Success : CMR_PropertyTypeMismatch);
      EXPECT_EQ(BytesWritten(out), own ? field.size : 0);
    }
  }
}

TEST_F(PropertyStoreTest, EachWriteSlotServesItsOwnTypeAtItsWidth) {
  for (const ValueSlots& slots : kValueSlots) {
    // IDataFormatType_t has a read slot only, and one-byte types are left to the end of the test.
    if (slots.write == kNoSlot || slots.size == 1) continue;
    SCOPED_TRACE(slots.typeName);
    const GUID property = RegisterAs(slots.typeName);
    // On x86-64 every other type travels in one integer register.
    EXPECT_EQ(slots.typeName == "double" ? CallSlot<CodecResult>(&face_, slots.write, &property, 0.0)
                                         : CallSlot<CodecResult>(&face_, slots.write, &property, uint64_t{0}),
              CMR_Success);
    EXPECT_EQ(BytesWritten(component_.late), slots.size);
  }

  // The one-byte slots show in how they extend a value.
  const GUID wide = RegisterAs("int16_t");
  int16_t value = 0;
  // This call and the next one through slot 42 both send the byte 0xFF. Slot 41 must extend it as
  // signed, to -1, and slot 42 as unsigned, to 255, so swapped slots would show.
  EXPECT_EQ(CallSlot<CodecResult>(&face_, 41, &wide, int8_t{-1}), CMR_Success);
  face_.GetValue(wide, &value);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(CallSlot<CodecResult>(&face_, 42, &wide, uint8_t{255}), CMR_Success);
  face_.GetValue(wide, &value);
  EXPECT_EQ(value, 255);

  const GUID text = Register(component_.early);
  char buffer[8] = {};
  uint32_t length = sizeof buffer;
  EXPECT_EQ(CallSlot<CodecResult>(&face_, 32, &text, "abc", 4u), CMR_Success);
  EXPECT_EQ(CallSlot<CodecResult>(&face_, 73, &text, buffer, &length), CMR_Success);
  EXPECT_STREQ(buffer, "abc");
}

TEST_F(PropertyStoreTest, APropertyBelongsToEveryComponentOfItsClassAndNoOther) {
  const GUID property = RegisterAs("DF_Profile_t");
  TestComponent sibling, stranger;
  stranger.classUID_ = NewGuid();
  ICMUnknown& siblingFace = sibling;
  ICMUnknown& strangerFace = stranger;

  EXPECT_EQ(siblingFace.SetValue(property, DF_Profile_t{0xFFFFFFFF}), CMR_Success);
  EXPECT_EQ(siblingFace.SetValue(property, DF_Level_t{1}), CMR_PropertyTypeMismatch);
  // The sibling's `late` started as zeros, so the four bytes end in a terminator. The marked bytes
  // of component_ stay untouched, because the offset applies to the component that was called.
  EXPECT_STREQ(sibling.late, "\xFF\xFF\xFF\xFF");
  EXPECT_EQ(BytesWritten(component_.late), 0u);

  DF_Profile_t profile{7};
  EXPECT_EQ(strangerFace.SetValue(property, profile), CMR_PropertyNotFound);
  EXPECT_EQ(strangerFace.SetValue(property, 1.0), CMR_PropertyNotFound);
  EXPECT_EQ(strangerFace.GetValue(property, &profile), CMR_PropertyNotFound);
  EXPECT_EQ(profile, 7u);
  // A null destination is refused before the lookup, which would have given CMR_PropertyNotFound.
  EXPECT_EQ(strangerFace.GetValue(property, static_cast<double*>(nullptr)), CMR_InvalidParameter);
}

TEST_F(PropertyStoreTest, TheLockRefusesWritesToReadOnlyPropertiesBeforeAnyOtherTest) {
  const GUID readOnly = Register(component_.early, true);
  const GUID writable = Register(component_.late);
  // A read-only property still takes writes until the lock is set.
  EXPECT_EQ(face_.SetValue(readOnly, "one", 4), CMR_Success);

  EXPECT_EQ(component_.LockProperties(), CMR_Success);
  // Empty text, a boolean and a double would each be refused for another reason, yet the lock
  // answers first.
  EXPECT_EQ(face_.SetValue(readOnly, nullptr, 0), CMR_PropertyReadOnly);
  EXPECT_EQ(face_.SetValue(readOnly, kMoxTrue), CMR_PropertyReadOnly);
  EXPECT_EQ(face_.SetValue(readOnly, 1.0), CMR_PropertyReadOnly);
  EXPECT_EQ(face_.SetValue(writable, "two", 4), CMR_Success);
  char buffer[4] = {};
  uint32_t length = sizeof buffer;
  EXPECT_EQ(face_.GetValue(readOnly, buffer, &length), CMR_Success);
  EXPECT_STREQ(buffer, "one");

  EXPECT_EQ(component_.UnlockProperties(), CMR_Success);
  EXPECT_EQ(face_.SetValue(readOnly, "two", 4), CMR_Success);
}

TEST_F(PropertyStoreTest, ANumberGoesIntoItsOwnTypeAWiderIntegerOrADouble) {
  // Columns follow the list in FieldsThatTake. One-byte values go into wider fields but into
  // neither one-byte field, and signed values also go into wider unsigned fields. In the int16_t
  // row the first three dashes are u8, i8 and u16.
  EXPECT_EQ(FieldsThatTake<uint8_t>(), "--YYYYYYY-");
  EXPECT_EQ(FieldsThatTake<int8_t>(), "--YYYYYYY-");
  EXPECT_EQ(FieldsThatTake<uint16_t>(), "--Y-YYYYY-");
  EXPECT_EQ(FieldsThatTake<int16_t>(), "---YYYYYY-");
  EXPECT_EQ(FieldsThatTake<uint32_t>(), "----Y-YYY-");
  EXPECT_EQ(FieldsThatTake<int32_t>(), "-----YYYY-");
  EXPECT_EQ(FieldsThatTake<uint64_t>(), "------Y-Y-");
  EXPECT_EQ(FieldsThatTake<int64_t>(), "-------YY-");
  EXPECT_EQ(FieldsThatTake<double>(), "--------Y-");

  // The sign is extended before the value is taken as unsigned, so -1 fills the wider field with
  // ones.
  EXPECT_EQ(Stored<uint16_t>(int8_t{-1}), 0xFFFF);
  EXPECT_EQ(Stored<int32_t>(int16_t{-2}), -2);
  EXPECT_EQ(Stored<uint64_t>(int32_t{-1}), UINT64_MAX);
  // A double holds 53 significant bits: the largest uint64_t rounds up to 2^64, and 2^53 + 1 is a
  // tie that goes to the even 2^53.
  EXPECT_EQ(Stored<double>(uint64_t{UINT64_MAX}), 0x1p64);
  EXPECT_EQ(Stored<double>((int64_t{1} << 53) + 1), 0x1p53);
}

TEST_F(PropertyStoreTest, ATextIsCutWhenWrittenButReadWholeOrNotAtAll) {
  const GUID property = Register(component_.early);
  // The length counts the terminator: 256 leaves room for 255 characters, and 4 keeps three of
  // abcd. The x left behind them shows that the second write stops at its terminator.
  EXPECT_EQ(face_.SetValue(property, std::string(300, 'x').c_str(), 256), CMR_Success);
  EXPECT_EQ(component_.early, std::string(255, 'x'));
  EXPECT_EQ(face_.SetValue(property, "abcd", 4), CMR_Success);
  EXPECT_EQ(std::string(component_.early, 5), std::string("abc\0x", 5));

  char buffer[] = "-----";
  uint32_t length = 3;
  EXPECT_EQ(face_.GetValue(property, buffer, &length), CMR_PropertyBufferSize);
  EXPECT_EQ(length, 3u);
  EXPECT_STREQ(buffer, "-----");
  // On entry the length is the room with the terminator, and on success it becomes the number of
  // characters without it. Room for 3 is too little for abc and left both buffer and length alone.
  length = 4;
  EXPECT_EQ(face_.GetValue(property, buffer, &length), CMR_Success);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(std::string(buffer, 5), std::string("abc\0-", 5));
}

TEST_F(PropertyStoreTest, TextRefusalsComeInOrder) {
  const GUID missing = NewGuid();
  const GUID notText = RegisterAs("_moxBool");
  // Each call removes the reason for the refusal before it: unknown property, length over 256,
  // length 0, null text. What remains is the wrong type, which the text calls report as
  // CMR_PropertyNotFound and not as a mismatch.
  EXPECT_EQ(face_.SetValue(missing, nullptr, 257), CMR_PropertyNotFound);
  EXPECT_EQ(face_.SetValue(notText, nullptr, 257), CMR_PropertyValueTooLong);
  EXPECT_EQ(face_.SetValue(notText, nullptr, 0), CMR_PropertyBufferSize);
  EXPECT_EQ(face_.SetValue(notText, nullptr, 1), CMR_InvalidParameter);
  EXPECT_EQ(face_.SetValue(notText, "", 1), CMR_PropertyNotFound);
  EXPECT_EQ(BytesWritten(component_.late), 0u);

  Text buffer;
  uint32_t length = sizeof buffer;
  // Reading text looks the property up before it tests the pointers, unlike the read of a double
  // above.
  EXPECT_EQ(face_.GetValue(missing, nullptr, nullptr), CMR_PropertyNotFound);
  EXPECT_EQ(face_.GetValue(notText, nullptr, &length), CMR_InvalidParameter);
  EXPECT_EQ(face_.GetValue(notText, buffer, nullptr), CMR_InvalidParameter);
  EXPECT_EQ(face_.GetValue(notText, buffer, &length), CMR_PropertyNotFound);
}

TEST(PropertyKey, SortsByClassThenPropertyWithEveryFieldUnsignedAndLittleEndian) {
  // The last eight bytes compare as two little-endian 32-bit words, the first one more
  // significant: byte 7 outweighs byte 4, byte 0 outweighs byte 7, and byte 1 outweighs byte 0.
  // 0x7FFF and 0x8000 would change places if compared as signed.
  const GUID ascending[] = {
      {0, 0, 0, {0, 0, 0, 0, 1, 0, 0, 0}},
      {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}},
      {0, 0, 0, {1}},
      {0, 0, 0, {0, 1}},
      {0, 0, 1, {}},
      {0, 0x7FFF, 0, {}},
      {0, 0x8000, 0, {}},
      {0x7FFFFFFF, 0, 0, {}},
      {0x80000000, 0, 0, {}},
  };
  for (size_t i = 1; i < std::size(ascending); ++i) {
    const GUID &low = ascending[i - 1], &high = ascending[i];
    // Class and property pull in opposite directions here, so the class must decide. In the next
    // check the classes are equal and the property decides.
    EXPECT_TRUE((PropertyKey{low, high} < PropertyKey{high, low})) << i;
    EXPECT_TRUE((PropertyKey{high, low} < PropertyKey{high, high})) << i;
  }
}

}  // namespace
}  // namespace da100
