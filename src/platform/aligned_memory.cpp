#include "platform/aligned_memory.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace da100 {
namespace {

// A raw block is a header that starts with the tag of its allocator, a gap of 0..15 bytes, one byte that
// holds the gap's length, and then the caller's bytes.
constexpr size_t kAlignment = 16;
constexpr size_t kHeaderBytes = 16;
constexpr size_t kOverhead = kHeaderBytes + kAlignment;
constexpr size_t kLargestSize = std::numeric_limits<size_t>::max() - kOverhead;

constexpr size_t kTagBytes = 4;
constexpr char kMallocTag[] = "MALC";
constexpr char kNewTag[] = "NEW ";

uint8_t* TagAndAlign(void* raw, const char* tag) {
  if (!raw) return nullptr;
  std::memcpy(raw, tag, kTagBytes);
  uint8_t* const headerEnd = static_cast<uint8_t*>(raw) + kHeaderBytes;
  const size_t gap = kAlignment - 1 - reinterpret_cast<uintptr_t>(headerEnd) % kAlignment;
  headerEnd[gap] = static_cast<uint8_t>(gap);
  return headerEnd + gap + 1;
}

}  // namespace

uint8_t* AlignedMalloc(size_t size, size_t /*align*/) {
  return size > kLargestSize ? nullptr : TagAndAlign(std::malloc(size + kOverhead), kMallocTag);
}

uint8_t* AlignedMallocTagged(const char* /*tag*/, size_t size, size_t /*align*/) {
  return AlignedMalloc(size, kAlignment);
}

uint8_t* AlignedNew(size_t size) {
  return size > kLargestSize ? nullptr : TagAndAlign(::operator new(size + kOverhead, std::nothrow), kNewTag);
}

void AlignedFree(void* block) {
  if (!block) return;
  uint8_t* const gap = static_cast<uint8_t*>(block) - 1;
  uint8_t* const raw = gap - *gap - kHeaderBytes;
  if (std::memcmp(raw, kNewTag, kTagBytes) == 0) {
    ::operator delete(raw);
  } else if (std::memcmp(raw, kMallocTag, kTagBytes) == 0) {
    std::free(raw);
  }
}

bool AlignedBuffer::Allocate(size_t bytes) {
  Release();
  data = AlignedMallocTagged(kMallocTag, bytes, kAlignment);
  size = data ? bytes : 0;
  return data != nullptr;
}

void AlignedBuffer::Release() {
  AlignedFree(data);
  data = nullptr;
  size = 0;
}

}  // namespace da100
