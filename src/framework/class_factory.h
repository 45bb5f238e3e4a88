// How the host creates components: the class factory, and the creation callback that it calls.
#pragma once

#include <da100/plugin.h>

#include <memory>
#include <new>

#include "framework/mox_unknown.h"

namespace da100 {

// Leaves one reference to a new object in *out, or fails with *out null and nothing alive. It never throws.
using MOXCreateInstanceProc = MOXResult (*)(IMOXUnknown* host, IMOXUnknown* outer, const GUID& iid,
                                            void** out);

class CMOXClassFactory final : public Delegating<CMOXClassFactory, IMOXClassFactory>, public CMOXUnknown {
 public:
  // Makes a factory and answers its interface `iid`.
  static MOXResult Create(MOXCreateInstanceProc callback, const GUID& iid, void** out);

  MOXResult CreateInstance(IMOXUnknown* host, IMOXUnknown* outer, const GUID& iid, void** out) override;
  MOXResult NondelegatingQueryInterface(const GUID& iid, void** out) override;

 private:
  explicit CMOXClassFactory(MOXCreateInstanceProc callback) : callback_(callback) {}

  const MOXCreateInstanceProc callback_;
};

// Initialises a new object and answers its interface `iid`. Unless both succeed, the object is destroyed.
MOXResult InitializeAndQuery(std::unique_ptr<CMOXUnknown> object, IMOXUnknown* host, const GUID& iid,
                             void** out);

// The MOXCreateInstanceProc of a component that is constructed from its outer object.
template <class Component>
MOXResult CreateComponent(IMOXUnknown* host, IMOXUnknown* outer, const GUID& iid, void** out) {
  *out = nullptr;
  try {
    return InitializeAndQuery(std::make_unique<Component>(outer), host, iid, out);
  } catch (const std::bad_alloc&) {
    return MOX_E_OUTOFMEMORY;
  } catch (...) {
    return MOX_E_UNEXPECTED;
  }
}

}  // namespace da100
