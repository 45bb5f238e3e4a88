// The keys of every attribute and property that the host and the codec exchange.
#pragma once

#include <da100/value_types.h>

namespace da100 {

// Data formats: what each entry of ICodec::GetCDFList carries. The compression identifier and the signal
// standard choose the format; an uncompressed format uses the colour and component keys too.
inline constexpr Key<uint32_t> kDFAttr_CompressionID{"9E6D6470-A514-4783-8C5C-5640CD8AFD93"};  // 2400 to 2403
inline constexpr Key<Text> kDFAttr_CompressionName{"E76DD158-3E6D-4F6D-B292-BF5EFE7A8219"};
inline constexpr Key<uint32_t> kDFAttr_FieldCount{"66ADC982-DFE7-4901-B642-C9300B06407F"};
inline constexpr Key<uint32_t> kDFAttr_Width{"7E6B0544-B9FB-466E-B8D5-AE288F5F8D5A"};
inline constexpr Key<uint32_t> kDFAttr_FieldHeight{"ACB31D13-4070-459B-8088-25A7FDE7D6A0"};
inline constexpr Key<DF_CompressedFrameType_t> kDFAttr_CompressedFrameType{
    "6BF07A06-5C6E-45D0-BE70-81E90623711C"};
inline constexpr Key<Text> kDFAttr_CodecName{"054FA992-BF39-4D47-B76F-AC2240336951"};
inline constexpr Key<uint32_t> kDFAttr_BitRate{"C802B519-4D11-43D8-AE95-95ED731A1081"};  // bits per second
inline constexpr Key<uint32_t> kDFAttr_Param08{"4E1A0165-642D-433A-BBB5-A6718F8E1FB3"};
inline constexpr Key<uint32_t> kDFAttr_FrameSize{"D7DCEB23-F3EF-4CE7-92A3-C4B33EA38BB7"};  // bytes
inline constexpr Key<uint32_t> kDFAttr_Param10{"1356CCD3-00A8-4EC4-8840-EBAF4956205D"};
inline constexpr Key<uint32_t> kDFAttr_Param11{"DF822D7A-D555-46D8-AF53-DD074482F4AE"};
inline constexpr Key<uint32_t> kDFAttr_Param12{"74965E20-C0E2-47AC-A222-48977C8165B3"};
inline constexpr Key<DF_FrameLayout_t> kDFAttr_FrameLayout{"34998FE6-6430-423B-87DA-8B61D5F0CE56"};
inline constexpr Key<uint32_t> kDFAttr_Field1FirstLine{"C2E45E65-41EA-4B18-A645-961FA43A6D49"};
inline constexpr Key<uint32_t> kDFAttr_Field2FirstLine{"FD01D0DB-88D7-4CBF-A363-904DEED773E4"};
inline constexpr Key<DF_SignalStandard_t> kDFAttr_SignalStandard{"58917AEA-6B6B-4646-9A38-98C94A392330"};
inline constexpr Key<DF_CompressionType_t> kDFAttr_CompressionType{"59C351BC-24E5-4DFB-B038-0BFC8DB8364F"};
inline constexpr Key<DF_CompressionFamilyEnum_t> kDFAttr_CompressionFamily{
    "9CD01D5B-4CC2-4CD3-B717-48CA81CDFB3A"};
inline constexpr Key<DF_CompressionFactorLabelType_t> kDFAttr_CompressionFactorLabel{
    "0B61EEF4-89E4-49ED-87FB-2018EB4633CF"};
inline constexpr Key<uint32_t> kDFAttr_Param20{"05FDA1C8-31D4-4414-8C4E-B57FFE241D5F"};
inline constexpr Key<DF_ComponentType_t> kDFAttr_ComponentType{"EA3E958F-23B2-4CB6-9D50-ED90985C8259"};
inline constexpr Key<DF_ComponentRangeType_t> kDFAttr_ComponentRangeType{
    "992D0C01-3E0B-43DD-A56B-0FFB1D820056"};
inline constexpr Key<DF_ColorSpace_t> kDFAttr_ColorSpace{"50C79019-90D3-4CC3-B86A-3BF9C73EB787"};
inline constexpr Key<DF_ChromaSubSampling_t> kDFAttr_ChromaSubSampling{
    "7B89C324-C6B6-46DF-B5BD-5980CC4029F9"};
inline constexpr Key<uint32_t> kDFAttr_StoredHeight{"A632AC77-D7AF-4B1D-AD49-A5284AB2AC2C"};
inline constexpr Key<uint32_t> kDFAttr_StoredWidth{"D21B0F12-A047-45C7-B7FC-D5F48A0BCB8F"};
inline constexpr Key<uint32_t> kDFAttr_Param27{"BA8D5128-1C5C-46AF-9E1E-8C90B38403FB"};
inline constexpr Key<uint32_t> kDFAttr_Param28{"602663CE-BC9D-4D8E-A0CE-BF6549476FD0"};
inline constexpr Key<uint32_t> kDFAttr_Param29{"65CE5495-7808-4075-AF30-F416B7C27790"};
inline constexpr Key<DF_AspectRatio_t> kDFAttr_AspectRatio{"192692B3-D022-480B-83FE-004E005B7F03"};
inline constexpr Key<_moxBool> kDFAttr_BoolA{"6572968B-4D27-43DA-ADEA-C702D8230F5B"};
inline constexpr Key<_moxBool> kDFAttr_BoolB{"53CFF8DB-99B1-4E01-BE8C-DFE319002B56"};
inline constexpr Key<DF_ColorSiting_t> kDFAttr_ColorSiting{"FE40E558-EC43-4783-B581-9586823E7185"};
inline constexpr Key<uint32_t> kDFAttr_CodedWidth{"9CDE8E44-B677-47EA-BEFB-81B317444C3F"};
inline constexpr Key<uint32_t> kDFAttr_CodedHeight{"59CB03C3-E1A1-43C2-81CA-09E1E366931A"};
inline constexpr Key<uint32_t> kDFAttr_Param36{"49E74F44-5DB1-4FBB-8A39-898E6E09EB1D"};
inline constexpr Key<uint32_t> kDFAttr_Param37{"CCAB980E-B5F0-4A46-A355-ADBFEC38B117"};
inline constexpr Key<DF_Profile_t> kDFAttr_Profile{"F03672FD-DD57-43F9-85A6-6D38751F714F"};
inline constexpr Key<DF_Level_t> kDFAttr_Level{"F3CCA96F-02BD-4835-918C-39144F17558C"};
inline constexpr Key<DF_BitRateType_t> kDFAttr_BitRateType{"A3F48251-C6CC-4328-BA26-3A13DC2087A5"};
inline constexpr Key<uint32_t> kDFAttr_Param41{"5C72D3DB-F9C7-495B-B90E-5C284869FB2A"};
inline constexpr Key<uint32_t> kDFAttr_Param42{"17441494-3856-4421-94A1-5CC2F0D2A5AD"};
inline constexpr Key<double> kDFAttr_FrameRate{"F1BCB44A-EAAC-4C08-B5AA-4E1FB8F1EC8A"};
inline constexpr Key<uint32_t> kDFAttr_Param44{"643DA082-1C1E-4EEE-A761-A198079CD2E5"};
inline constexpr Key<uint32_t> kDFAttr_Param45{"0FE33945-7CCE-47D3-9A46-66C76190D44D"};
inline constexpr Key<uint32_t> kDFAttr_Param46{"09C6D291-A454-4B03-9DFB-8321322B936E"};
inline constexpr Key<_moxBool> kDFAttr_BoolC{"C3966230-F68F-4604-9110-47555C3D54FC"};
inline constexpr Key<uint32_t> kDFAttr_Param48{"833B6F4B-94B8-4732-9477-F7DB6C0505BB"};

// Data formats: uncompressed only.
inline constexpr Key<DF_ColorComponentOrder_t> kDFAttr_ColorComponentOrder{
    "B8B83BA9-7866-42ED-9DE4-FC0D4FEC7A8B"};
inline constexpr Key<DF_Resolution_t> kDFAttr_Resolution{"39464574-694D-4C3C-B134-0B638EFDD8AE"};
inline constexpr Key<DF_BufferFieldOrder_t> kDFAttr_BufferFieldOrder{"FB2DFB30-4717-4785-8976-F284687DA564"};
inline constexpr Key<DF_BufferLineOrientation_t> kDFAttr_BufferLineOrientation{
    "A41EC2D9-ADC8-4060-971A-318BF8BC292C"};
inline constexpr Key<DF_RasterGeometryType_t> kDFAttr_RasterGeometryType{
    "7A51203B-CC11-487E-B99A-37DC3BB203F2"};
inline constexpr Key<uint32_t> kDFAttr_U32A{"57D0A982-B101-4B9E-BCBB-026F91FAFEC1"};

// Data formats: what decides the operation.
inline constexpr Key<_moxBool> kDFAttr_IsCompressed{"3A980B17-2411-40FB-8256-9365955C761D"};
inline constexpr Key<_moxBool> kDFAttr_IsMetaData{"5DB7F008-B72B-4EBF-9F58-D333422FEE50"};
inline constexpr Key<_moxBool> kDFAttr_MetaDataFlag{"D090FD7F-23BC-46D6-8528-11639BDA972E"};

// Buffer descriptors: set by the host. Row bytes of 0 mean packed rows, and the field gap is the bytes from
// the end of one stored field to the start of the next.
inline constexpr Key<Pointer> kBDAttr_Data{"37842E6C-2E9C-4816-AF7E-5CD16E0C51CD"};
inline constexpr Key<uint32_t> kBDAttr_RowBytes{"A4A58495-16B0-4F86-B444-63B092743512"};
inline constexpr Key<uint32_t> kBDAttr_FieldGap{"DB223540-7701-4B4B-B333-47E0B59BE5BA"};
inline constexpr Key<uint32_t> kBDAttr_DataSize{"08196E30-2B73-4D95-8E52-C82B08CED66E"};  // bytes
inline constexpr Key<_moxBool> kBDAttr_Flag1{"A6D702CF-5EAD-477C-B494-701323EC66AA"};
inline constexpr Key<_moxBool> kBDAttr_Flag2{"F40FD141-81E8-4307-A18A-176DA34163C2"};

// Buffer descriptors: set by the codec on the compressed side of a successful encode.
inline constexpr Key<uint32_t> kBDAttr_CompressedFrameSize{"3138C9DF-CCB2-4EDA-BE25-F845D360F079"};
inline constexpr Key<uint32_t> kBDAttr_CompressedDataSize{"2F1D275D-9932-4D57-8875-0E6A9D266BC7"};
inline constexpr Key<uint32_t> kBDAttr_ClearedOnEncode1{"0E211E18-E0CB-4BE3-A478-0E335961ED93"};
inline constexpr Key<uint32_t> kBDAttr_ClearedOnEncode2{"03390725-E23A-47FF-9210-58811A5600B4"};

// Properties of the codec itself. The first three speak of the direction last negotiated. The encode flag is
// 0 when the next 720-line frame is the first of its pair, and 1 when it is the second.
inline constexpr Key<uint32_t> kCodecProp_ThreadCount{"C4D47A33-D369-4D5B-A79C-95D13D927A82"};
inline constexpr Key<uint32_t> kCodecProp_BufferAlignment{"174C05E3-9072-45F6-974C-80ECEF815A5C"};
inline constexpr Key<uint32_t> kCodecProp_EncodeFlag{"A6A4743D-59D6-4081-B032-98EB966D2642"};
inline constexpr Key<uint16_t> kCodecProp_ShortValueA{"5DDB94CE-6987-43C3-A2E9-52435A0618F0"};
inline constexpr Key<uint16_t> kCodecProp_ShortValueB{"9D9F7D11-6160-4CFF-894D-BCC65DD7877D"};  // read-only

}  // namespace da100
