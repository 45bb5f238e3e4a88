// Between the codec's format records and the attributes of a host's data formats.
#pragma once

#include <da100/data_format.h>

#include "da100/comp_info.h"
#include "da100/uncompressed_format_desc.h"

namespace da100 {

// Sets every field of the record on a format that is being edited.
void WriteCompInfo(const CompInfo_t& record, IDataFormat& format);

// In both reads, a field whose attribute the format lacks keeps its value.
void ReadUncompressedFormat(IDataFormat& format, UncompressedFormatDesc& desc);
// The fields that identify the compression and place its picture in the raster.
void ReadCompressedFormat(IDataFormat& format, CompInfo_t& record);

}  // namespace da100
