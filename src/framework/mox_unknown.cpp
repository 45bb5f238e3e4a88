/*
 * Keeps the reference count of each object and the count of objects alive, both changed
 * atomically. An object destroys itself when its own count returns to 0.
 */
#include "framework/mox_unknown.h"

#include "framework/interlocked.h"

namespace da100 {
namespace {

uint32_t g_liveObjectCount = 0;

}  // namespace

CMOXUnknown::CMOXUnknown(IMOXUnknown* outer) : controllingUnknown_(outer ? outer : &privateUnknown_) {
  IncrementObjectCount();
}

CMOXUnknown::~CMOXUnknown() { DecrementObjectCount(); }

MOXResult CMOXUnknown::NondelegatingQueryInterface(const GUID& iid, void** out) {
  // The private face counts on this object even under aggregation, so an outer object holds a
  // reference to the inner one itself.
  if (iid == IID_IMOXUnknown) return HandOut(&privateUnknown_, out);
  *out = nullptr;
  return MOX_E_NOINTERFACE;
}

uint32_t CMOXUnknown::NondelegatingAddRef() { return MOXInterlockedIncrement(&refCount_); }

uint32_t CMOXUnknown::NondelegatingRelease() {
  const uint32_t count = MOXInterlockedDecrement(&refCount_);
  if (count == 0) {
    // Runs before destruction begins, so an override still sees the whole derived object.
    FinalRelease();
    DeleteThis();
  }
  // The local copy is answered because the object may be gone by now.
  return count;
}

uint32_t CMOXUnknown::GetObjectCount() { return std::atomic_ref(g_liveObjectCount).load(); }

uint32_t CMOXUnknown::IncrementObjectCount() { return MOXInterlockedIncrement(&g_liveObjectCount); }

uint32_t CMOXUnknown::DecrementObjectCount() { return MOXInterlockedDecrement(&g_liveObjectCount); }

MOXResult CMOXUnknown::HandOut(IMOXUnknown* face, void** out) {
  // A Delegating face passes this on to the controlling object.
  face->AddRef();
  *out = face;
  return MOX_S_OK;
}

}  // namespace da100
