// The root of every interface that crosses the host boundary.
//
// Both sides call by slot number, whichever compiler built them. So no interface has a virtual destructor or
// overloaded virtuals, and the order in which virtuals are declared must never change.
#pragma once

#include <da100/ids.h>
#include <da100/results.h>

namespace da100 {

class IMOXUnknown {
 public:
  static constexpr const GUID& kIID = IID_IMOXUnknown;

  // On success *out holds one reference, which the caller releases.
  virtual MOXResult QueryInterface(const GUID& iid, void** out) = 0;
  // Both answer the new count.
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IMOXUnknown() = default;
};

}  // namespace da100
