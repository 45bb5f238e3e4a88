// The types that an attribute or a property can have, and the keys that name one.
#pragma once

#include <da100/format_codes.h>
#include <da100/guid.h>

namespace da100 {

enum _moxBool : uint32_t {
  kMoxFalse = 0,
  kMoxTrue = 1,
  kMoxAny = 0x7FFFFFFF,
};

enum CodecOperation_t : uint32_t {
  CO_None = 0,
  CO_Encode = 1,
  CO_Decode = 2,
  CO_InsertMetaData = 4,
  CO_ExtractMetaData = 8,
};

// Types that other kinds of component use.
enum AudioChannelMode_t : uint32_t {};
enum AudioChannelType_t : uint32_t {};
enum AudioCompressionFamily_t : uint32_t {};
enum AudioCompressionType_t : uint32_t {};
enum BD_BufferStatus_t : uint32_t {};
enum IDataFormatType_t : uint32_t {};
enum MediaStreamType_t : uint32_t {};

using Pointer = void*;

inline constexpr uint32_t kTextSize = 256;  // with the terminating zero
using Text = char[kTextSize];

// The 41 value types in slot order. VALUE has a write and a read slot, READ_ONLY a read slot alone, and
// STRING both, with a size beside the value.
// clang-format off
#define DA100_VALUE_TYPES(VALUE, READ_ONLY, STRING) \
  VALUE(AudioChannelType_t)                         \
  VALUE(DF_SampleType_t)                            \
  READ_ONLY(IDataFormatType_t)                      \
  VALUE(AudioCompressionType_t)                     \
  VALUE(AudioCompressionFamily_t)                   \
  VALUE(AudioChannelMode_t)                         \
  VALUE(MediaStreamType_t)                          \
  VALUE(BD_BufferStatus_t)                          \
  VALUE(DF_BitRateType_t)                           \
  VALUE(DF_Profile_t)                               \
  VALUE(DF_Level_t)                                 \
  VALUE(Pointer)                                    \
  VALUE(CodecOperation_t)                           \
  VALUE(DF_FrameLayout_t)                           \
  VALUE(DF_BufferLineOrientation_t)                 \
  VALUE(DF_ColorSiting_t)                           \
  VALUE(DF_AspectRatio_t)                           \
  VALUE(DF_ComponentRangeType_t)                    \
  VALUE(DF_CompressionFactorLabelType_t)            \
  VALUE(DF_CompressionFamilyEnum_t)                 \
  VALUE(DF_CompressedFrameType_t)                   \
  VALUE(DF_CompressionType_t)                       \
  VALUE(DF_RasterGeometryType_t)                    \
  VALUE(DF_BufferFieldOrder_t)                      \
  VALUE(DF_ComponentType_t)                         \
  VALUE(DF_SignalStandard_t)                        \
  VALUE(DF_Resolution_t)                            \
  VALUE(DF_ChromaSubSampling_t)                     \
  VALUE(DF_ColorComponentOrder_t)                   \
  VALUE(DF_ColorSpace_t)                            \
  STRING(Text)                                      \
  VALUE(_moxBool)                                   \
  VALUE(double)                                     \
  VALUE(int64_t)                                    \
  VALUE(uint64_t)                                   \
  VALUE(int32_t)                                    \
  VALUE(uint32_t)                                   \
  VALUE(int16_t)                                    \
  VALUE(uint16_t)                                   \
  VALUE(int8_t)                                     \
  VALUE(uint8_t)
// clang-format on

// Stands for a kind of entry that an expansion of the list leaves out.
#define DA100_SKIP(Type)

// The identifier of an attribute or a property, with the one type of its value.
template <class T>
struct Key {
  using Value = T;

  constexpr explicit Key(const GuidText& text) : id(ParseGuid(text)) {}
  constexpr bool operator==(const GUID& other) const { return id == other; }

  GUID id;
};

}  // namespace da100
