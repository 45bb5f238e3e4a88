// 16-byte-aligned working memory. Nothing here throws: running out of memory gives null or false.
#pragma once

#include <cstddef>
#include <cstdint>

namespace da100 {

// The alignment is always 16, and the tag always "MALC", whatever is asked for.
uint8_t* AlignedMalloc(size_t size, size_t align);
uint8_t* AlignedMallocTagged(const char* tag, size_t size, size_t align);
uint8_t* AlignedNew(size_t size);  // the engine does not use it

// Takes null or a block from any of the three above.
void AlignedFree(void* block);

// Owns one aligned block.
struct AlignedBuffer {
  AlignedBuffer() = default;
  AlignedBuffer(const AlignedBuffer&) = delete;
  AlignedBuffer& operator=(const AlignedBuffer&) = delete;
  ~AlignedBuffer() { Release(); }

  // Replaces the block with a fresh, uninitialised one. A failure leaves the buffer empty.
  [[nodiscard]] bool Allocate(size_t bytes);
  void Release();

  uint8_t* data = nullptr;
  size_t size = 0;
};

}  // namespace da100
