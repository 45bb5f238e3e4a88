#include "support/failing_allocator.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

extern "C" void* __real_malloc(size_t size);

namespace {

// On Windows the thread library is linked in too, and its threads malloc their small locks whenever they
// first get to run. Counting those would make the n-th allocation a matter of timing.
constexpr size_t kSmallestCountedMalloc = 64;

std::atomic<int64_t> g_countdown = 0;

void* Allocate(size_t size) { return --g_countdown == 0 ? nullptr : __real_malloc(size); }

}  // namespace

void da100::FailAllocation(int nth) { g_countdown = nth; }
bool da100::StopFailingAllocations() { return g_countdown.exchange(0) <= 0; }

extern "C" void* __wrap_malloc(size_t size) {
  return size < kSmallestCountedMalloc ? __real_malloc(size) : Allocate(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return --g_countdown == 0 ? nullptr : operator new(size, alignment);
}
void* operator new(size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
