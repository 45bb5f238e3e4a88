// Turns a codec's compression records into the list of host data formats behind ICodec::GetCDFList.
#pragma once

#include <da100/host_services.h>

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "codec/format_list/data_format_index.h"
#include "da100/comp_info.h"

namespace da100 {

class compression_capabilities {
 public:
  using SharedCompInfo = std::shared_ptr<const CompInfo_t>;

  // The records must outlive the object.
  compression_capabilities(InterfacePtr<IComponentFactory> factory, std::span<const CompInfo_t> records,
                           const GUID& classId, bool canDecode, bool canEncode);
  virtual ~compression_capabilities() = default;

  // A copy of the record at another picture size. Null for an odd width.
  virtual SharedCompInfo CloneCompInfo(const CompInfo_t& source, uint32_t width, uint32_t height) const;
  // The sized records that a record of SS_Custom stands for in the list.
  virtual std::vector<SharedCompInfo> ExpandCompInfo(const CompInfo_t& source) const;

  // Null if the host cannot make one.
  InterfacePtr<IDataFormat> CreateDataFormat(const CompInfo_t& record) const;
  bool AddCompInfo(const CompInfo_t& record, const GUID& decoderId, const GUID& encoderId);

  // Enters the records in the order of their keys, and stops at the first that fails.
  bool CreateCDFList();
  // Completes the list first if an earlier build failed.
  CodecResult GetCDFList(IDataFormat** list);

  // The record that a format names, or null. The component does not use it.
  SharedCompInfo FindCompInfo(IDataFormat& format) const;

 private:
  bool AddToList(const CompInfo_t& record);

  InterfacePtr<IComponentFactory> factory_;
  std::map<uint32_t, const CompInfo_t*> recordsByKey_;
  DataFormatIndex index_;
  bool listBuilt_ = false;
  GUID classId_;
  bool canDecode_;
  bool canEncode_;
};

}  // namespace da100
