/*
 * Keeps one ordered map from a class and property pair to the place of the field, filled by
 * RegisterPropertyInfo and read by FindPropertyInfo.
 */
#include "framework/property_registry.h"

#include <bit>
#include <map>
#include <tuple>

namespace da100 {
namespace {

std::map<PropertyKey, PropertyInfo> g_propertyRegistry;

// The last eight bytes sort as two little-endian numbers.
auto SortOrder(const GUID& guid) {
  return std::tuple(guid.data1, guid.data2, guid.data3, std::bit_cast<std::array<uint32_t, 2>>(guid.data4));
}

auto SortOrder(const PropertyKey& key) {
  return std::tuple(SortOrder(key.classUID), SortOrder(key.propertyUID));
}

}  // namespace

bool operator<(const PropertyKey& left, const PropertyKey& right) {
  return SortOrder(left) < SortOrder(right);
}

void RegisterPropertyInfo(const PropertyKey& key, const PropertyInfo& info) {
  // An existing entry is left alone, so a second component of a class can register the same
  // properties again.
  g_propertyRegistry.try_emplace(key, info);
}

const PropertyInfo* FindPropertyInfo(const PropertyKey& key) {
  const auto entry = g_propertyRegistry.find(key);
  // Map nodes do not move and nothing here erases one, so the pointer outlasts later
  // registrations.
  return entry == g_propertyRegistry.end() ? nullptr : &entry->second;
}

}  // namespace da100
