// The holder of one counted reference.
#pragma once

#include <da100/unknown.h>

#include <concepts>
#include <utility>

namespace da100 {

template <class Interface>
void ReleaseInterfacePtr(Interface*& pointer) {
  if (pointer) std::exchange(pointer, nullptr)->Release();
}

template <class Interface>
class InterfacePtr {
 public:
  InterfacePtr() = default;
  InterfacePtr(const InterfacePtr& other) : InterfacePtr(Share(other.pointer_)) {}
  InterfacePtr(InterfacePtr&& other) noexcept : pointer_(other.Detach()) {}
  template <std::derived_from<Interface> Derived>
  InterfacePtr(InterfacePtr<Derived>&& other) noexcept : pointer_(other.Detach()) {}
  ~InterfacePtr() { Reset(); }

  InterfacePtr& operator=(InterfacePtr other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }

  // Takes over the caller's reference.
  static InterfacePtr Adopt(Interface* pointer) { return InterfacePtr(pointer); }

  // Adds a reference of its own.
  static InterfacePtr Share(Interface* pointer) {
    if (pointer) pointer->AddRef();
    return Adopt(pointer);
  }

  Interface* Get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  Interface& operator*() const { return *pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  void Reset() { ReleaseInterfacePtr(pointer_); }

  // Hands the reference to the caller.
  [[nodiscard]] Interface* Detach() { return std::exchange(pointer_, nullptr); }

  // Empties the holder, and gives its address for an operation to fill.
  Interface** Out() {
    Reset();
    return &pointer_;
  }
  void** VoidOut() { return reinterpret_cast<void**>(Out()); }

 private:
  explicit InterfacePtr(Interface* pointer) : pointer_(pointer) {}

  Interface* pointer_ = nullptr;
};

// The result of the operation that filled `holder`, except that success without an object is MOX_E_POINTER.
template <class Interface>
MOXResult RequireObject(MOXResult result, const InterfacePtr<Interface>& holder) {
  return Failed(result) || holder ? result : MOX_E_POINTER;
}

// Asks `object` for another of its interfaces. Unless this fails, `out` holds it.
template <class Interface>
MOXResult Query(IMOXUnknown& object, InterfacePtr<Interface>& out) {
  return RequireObject(object.QueryInterface(Interface::kIID, out.VoidOut()), out);
}

}  // namespace da100
