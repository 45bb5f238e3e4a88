/*
 * Copies format records field by field to and from a host's data format, with one attribute key to
 * a field. WriteCompInfo sets a whole record, while the two reads fetch smaller sets, from which
 * the transmogrifier picks a raster and works out a pitch. The reads write straight into the
 * caller's record and report nothing, so a caller that must notice a missing attribute has to
 * preset its field, as CTransmogrifier::SetDataFormats does with codedWidth.
 */
#include "codec/formats/format_attributes.h"

#include <da100/keys.h>

namespace da100 {

// Fields that DescribeCompression leaves out are set too, with whatever the record holds. A field
// added to CompInfo_t needs its own line here to reach the host.
void WriteCompInfo(const CompInfo_t& record, IDataFormat& format) {
  format.SetValue(kDFAttr_CompressionID, record.compressionId);
  format.SetValue(kDFAttr_CompressionName, record.compressionName);
  format.SetValue(kDFAttr_FieldCount, record.fieldCount);
  format.SetValue(kDFAttr_Width, record.width);
  format.SetValue(kDFAttr_FieldHeight, record.fieldHeight);
  format.SetValue(kDFAttr_CompressedFrameType, record.compressedFrameType);
  format.SetValue(kDFAttr_CodecName, record.codecName);
  format.SetValue(kDFAttr_BitRate, record.bitRate);
  format.SetValue(kDFAttr_Param08, record.param08);
  format.SetValue(kDFAttr_FrameSize, record.frameSize);
  format.SetValue(kDFAttr_Param10, record.param10);
  format.SetValue(kDFAttr_Param11, record.param11);
  format.SetValue(kDFAttr_Param12, record.param12);
  format.SetValue(kDFAttr_FrameLayout, record.frameLayout);
  format.SetValue(kDFAttr_Field1FirstLine, record.field1FirstLine);
  format.SetValue(kDFAttr_Field2FirstLine, record.field2FirstLine);
  format.SetValue(kDFAttr_SignalStandard, record.signalStandard);
  format.SetValue(kDFAttr_CompressionType, record.compressionType);
  format.SetValue(kDFAttr_CompressionFamily, record.compressionFamily);
  format.SetValue(kDFAttr_CompressionFactorLabel, record.compressionFactorLabel);
  format.SetValue(kDFAttr_Param20, record.param20);
  format.SetValue(kDFAttr_ComponentType, record.componentType);
  format.SetValue(kDFAttr_ComponentRangeType, record.componentRangeType);
  format.SetValue(kDFAttr_ColorSpace, record.colorSpace);
  format.SetValue(kDFAttr_ChromaSubSampling, record.chromaSubSampling);
  // In the records of DescribeCompression the stored and coded heights are those of one field,
  // like fieldHeight: 540 for 1080 interlaced lines.
  format.SetValue(kDFAttr_StoredHeight, record.storedHeight);
  format.SetValue(kDFAttr_StoredWidth, record.storedWidth);
  format.SetValue(kDFAttr_Param27, record.param27);
  format.SetValue(kDFAttr_Param28, record.param28);
  format.SetValue(kDFAttr_Param29, record.param29);
  format.SetValue(kDFAttr_AspectRatio, record.aspectRatio);
  format.SetValue(kDFAttr_BoolA, record.boolA);
  format.SetValue(kDFAttr_BoolB, record.boolB);
  format.SetValue(kDFAttr_ColorSiting, record.colorSiting);
  format.SetValue(kDFAttr_CodedWidth, record.codedWidth);
  format.SetValue(kDFAttr_CodedHeight, record.codedHeight);
  format.SetValue(kDFAttr_Param36, record.param36);
  format.SetValue(kDFAttr_Param37, record.param37);
  format.SetValue(kDFAttr_Profile, record.profile);
  format.SetValue(kDFAttr_Level, record.level);
  format.SetValue(kDFAttr_BitRateType, record.bitRateType);
  format.SetValue(kDFAttr_Param41, record.param41);
  format.SetValue(kDFAttr_Param42, record.param42);
  format.SetValue(kDFAttr_FrameRate, record.frameRate);
  format.SetValue(kDFAttr_Param44, record.param44);
  format.SetValue(kDFAttr_Param45, record.param45);
  format.SetValue(kDFAttr_Param46, record.param46);
  format.SetValue(kDFAttr_BoolC, record.boolC);
  format.SetValue(kDFAttr_Param48, record.param48);
}

// Signal standard, resolution and field order together name a raster; colour space, component type
// and component order settle the bytes of a row. Some keys, such as kDFAttr_SignalStandard and
// kDFAttr_BoolA, are also set on compressed formats, so it matters which of the two formats is
// passed.
void ReadUncompressedFormat(IDataFormat& format, UncompressedFormatDesc& desc) {
  format.GetValue(kDFAttr_ColorSpace, &desc.colorSpace);
  format.GetValue(kDFAttr_ColorComponentOrder, &desc.colorComponentOrder);
  format.GetValue(kDFAttr_ChromaSubSampling, &desc.chromaSubSampling);
  // The raster table is searched for equal values, so a resolution or field order that is a mask
  // of several finds no row.
  format.GetValue(kDFAttr_Resolution, &desc.resolution);
  format.GetValue(kDFAttr_SignalStandard, &desc.signalStandard);
  format.GetValue(kDFAttr_ComponentType, &desc.componentType);
  format.GetValue(kDFAttr_ComponentRangeType, &desc.componentRangeType);
  format.GetValue(kDFAttr_BufferFieldOrder, &desc.bufferFieldOrder);
  format.GetValue(kDFAttr_BufferLineOrientation, &desc.bufferLineOrientation);
  format.GetValue(kDFAttr_RasterGeometryType, &desc.rasterGeometryType);
  format.GetValue(kDFAttr_BoolA, &desc.boolA);
  format.GetValue(kDFAttr_U32A, &desc.u32A);
  format.GetValue(kDFAttr_BoolB, &desc.boolB);
}

// Does not read width, fieldHeight or the stored size, so a record written by WriteCompInfo does
// not come back whole; those fields keep what the caller had.
void ReadCompressedFormat(IDataFormat& format, CompInfo_t& record) {
  format.GetValue(kDFAttr_CompressionID, &record.compressionId);
  // SS_Custom here makes the transmogrifier build the raster from codedWidth and codedHeight in
  // place of a table lookup.
  format.GetValue(kDFAttr_SignalStandard, &record.signalStandard);
  format.GetValue(kDFAttr_CompressionName, &record.compressionName);
  format.GetValue(kDFAttr_FieldCount, &record.fieldCount);
  format.GetValue(kDFAttr_CodedWidth, &record.codedWidth);
  format.GetValue(kDFAttr_CodedHeight, &record.codedHeight);
  format.GetValue(kDFAttr_CompressedFrameType, &record.compressedFrameType);
  format.GetValue(kDFAttr_CodecName, &record.codecName);
  format.GetValue(kDFAttr_BitRate, &record.bitRate);
  format.GetValue(kDFAttr_Param08, &record.param08);
  format.GetValue(kDFAttr_FrameSize, &record.frameSize);
  format.GetValue(kDFAttr_Param10, &record.param10);
  format.GetValue(kDFAttr_Param11, &record.param11);
  format.GetValue(kDFAttr_Param12, &record.param12);
  format.GetValue(kDFAttr_FrameLayout, &record.frameLayout);
  format.GetValue(kDFAttr_Field1FirstLine, &record.field1FirstLine);
  format.GetValue(kDFAttr_Field2FirstLine, &record.field2FirstLine);
}

}  // namespace da100
