// The reference-counted, aggregatable base of every object that the library hands to the host.
#pragma once

#include <da100/unknown.h>

namespace da100 {

// A class derives from a Delegating face for each of its interfaces, then from this, and answers the
// interfaces' identifiers in NondelegatingQueryInterface. The object owns itself through its count.
class CMOXUnknown {
 public:
  // The count starts at 0. An `outer` object aggregates this one, and is not counted.
  explicit CMOXUnknown(IMOXUnknown* outer = nullptr);
  CMOXUnknown(const CMOXUnknown&) = delete;
  CMOXUnknown& operator=(const CMOXUnknown&) = delete;
  virtual ~CMOXUnknown();

  virtual MOXResult Initialize(IMOXUnknown* /*host*/) { return MOX_S_OK; }

  // The last release runs these two, in this order.
  virtual void FinalRelease() {}
  virtual void DeleteThis() { delete this; }

  // Answers IID_IMOXUnknown alone. An override tests `out` for null before it comes here.
  virtual MOXResult NondelegatingQueryInterface(const GUID& iid, void** out);
  virtual uint32_t NondelegatingAddRef();
  virtual uint32_t NondelegatingRelease();

  // Where the interfaces send queries and counts: the outer object, or else this object itself.
  IMOXUnknown& ControllingUnknown() { return *controllingUnknown_; }

  // The objects alive in the process; the library must stay loaded while there are any.
  static uint32_t GetObjectCount();
  static uint32_t IncrementObjectCount();
  static uint32_t DecrementObjectCount();

 protected:
  // Answers a query with `face` and one more reference.
  static MOXResult HandOut(IMOXUnknown* face, void** out);

 private:
  // The object's identity, and the face through which an outer object owns it.
  class PrivateUnknown final : public IMOXUnknown {
   public:
    explicit PrivateUnknown(CMOXUnknown& owner) : owner_(owner) {}

    MOXResult QueryInterface(const GUID& iid, void** out) override {
      return owner_.NondelegatingQueryInterface(iid, out);
    }
    uint32_t AddRef() override { return owner_.NondelegatingAddRef(); }
    uint32_t Release() override { return owner_.NondelegatingRelease(); }

   private:
    CMOXUnknown& owner_;
  };

  uint32_t refCount_ = 0;
  PrivateUnknown privateUnknown_{*this};
  IMOXUnknown* controllingUnknown_;
};

// Implements slots 0 to 2 of one interface of `Derived`, a CMOXUnknown.
template <class Derived, class Interface>
class Delegating : public Interface {
 public:
  MOXResult QueryInterface(const GUID& iid, void** out) final {
    return Controller().QueryInterface(iid, out);
  }
  uint32_t AddRef() final { return Controller().AddRef(); }
  uint32_t Release() final { return Controller().Release(); }

 private:
  IMOXUnknown& Controller() { return static_cast<Derived&>(*this).ControllingUnknown(); }
};

}  // namespace da100
