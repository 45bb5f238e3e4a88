/*
 * Keeps attributes in a flat list searched by key, and converts between stored strings and the
 * caller's character buffers. Reads go through the fault check in the header's template; writes do
 * not.
 */
#include "host/attribute_bag.h"

#include <cstring>
#include <string>

namespace da100 {
namespace {

// Room for all of a buffer descriptor's attributes, so that the host allocates nothing during a frame.
constexpr size_t kInitialCapacity = 10;

}  // namespace

AttributeBag::AttributeBag(Faults& faults) : faults_(&faults) { values_.reserve(kInitialCapacity); }

// `size` counts the terminator, so "abcdef" with size 4 is stored as "abc".
CodecResult AttributeBag::WriteValue(const GUID& key, const char* text, uint32_t size) {
  if (!text || size == 0) return CMR_InvalidParameter;
  return WriteValue(key, std::string(text, strnlen(text, size - 1)));
}

CodecResult AttributeBag::ReadValue(const GUID& key, char* buffer, uint32_t* length) {
  if (!buffer || !length) return CMR_InvalidParameter;
  std::string text;
  if (const CodecResult result = ReadValue(key, &text); result != CMR_Success) return result;
  // The terminator needs room too: a text of 3 needs a length of at least 4, yet 3 is reported
  // back. On failure the buffer and length stay untouched.
  if (text.size() >= *length) return CMR_PropertyBufferSize;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  *length = static_cast<uint32_t>(text.size());
  return CMR_Success;
}

// The pointer lasts only until Store adds another key, which may move the values.
std::any* AttributeBag::FindValue(const GUID& key) {
  for (auto& [storedKey, value] : values_) {
    if (storedKey == key) return &value;
  }
  return nullptr;
}

void AttributeBag::Store(const GUID& key, std::any value) {
  if (std::any* stored = FindValue(key)) {
    *stored = std::move(value);
  } else {
    values_.emplace_back(key, std::move(value));
  }
}

}  // namespace da100
