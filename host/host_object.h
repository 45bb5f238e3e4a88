// The base of the stand-in host's objects: queries and reference counting.
#pragma once

#include <da100/interface_ptr.h>

#include <atomic>
#include <utility>

#include "host/faults.h"
#include "host/messages.h"

namespace da100 {

// What all the objects of one host share. It outlives them.
struct HostState {
  Faults faults;
  std::atomic<int> references = 0;  // the sum of every object's count
  Messages debugMessages;
  Messages loggedMessages;
};

template <class Main, class... Others>
class HostObject : public Main, public Others... {
 public:
  explicit HostObject(HostState& state) : state_(state) {}
  virtual ~HostObject() = default;

  MOXResult QueryInterface(const GUID& iid, void** out) final {
    *out = nullptr;
    return state_.faults.Run(HostCall::kQuery, iid, [&] { return HandOut(iid, out); });
  }

  uint32_t AddRef() final {
    ++state_.references;
    return ++count_;
  }

  uint32_t Release() final {
    --state_.references;
    const uint32_t count = --count_;
    if (count == 0) delete this;
    return count;
  }

  // A query that no fault can strike.
  MOXResult HandOut(const GUID& iid, void** out) {
    *out = Find(iid);
    if (!*out) return MOX_E_NOINTERFACE;
    AddRef();
    return MOX_S_OK;
  }

 protected:
  HostState& state_;

 private:
  void* Find(const GUID& iid) {
    const std::pair<GUID, void*> faces[] = {{IID_IMOXUnknown, static_cast<Main*>(this)},
                                            {Main::kIID, static_cast<Main*>(this)},
                                            {Others::kIID, static_cast<Others*>(this)}...};
    for (const auto& [id, face] : faces) {
      if (id == iid) return face;
    }
    return nullptr;
  }

  std::atomic<uint32_t> count_ = 0;
};

template <class Object>
InterfacePtr<Object> MakeHostObject(HostState& state) {
  return InterfacePtr<Object>::Share(new Object(state));
}

}  // namespace da100
