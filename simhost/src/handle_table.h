// Handles the host hands out: never addresses, but a kind tag and a serial number packed into
// the pointer value. A stale handle (serial gone), a foreign one (other kind) and a made-up one
// all miss the lookup, so every suite function can refuse them instead of crashing, and serials
// are never reused, so a stale handle can never alias a newer object.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

namespace sim {

// Process-wide tags for handle kinds ("str", "group", ...); the same name always gets the same tag.
uint16_t HandleKindTag(const std::string& kind);
// "str#4" for a handle made by a HandleTable, "" for any other value.
std::string EncodedHandleName(const void* handle);

inline constexpr int kHandleSerialBits = 48;
inline constexpr uint64_t kHandleSerialMask = (uint64_t{1} << kHandleSerialBits) - 1;

template <class Handle, class Value>
class HandleTable {
 public:
  explicit HandleTable(const std::string& kind) : tag_(HandleKindTag(kind)) {}

  Handle Add(Value value) {
    const uint64_t serial = ++lastSerial_;
    items_.emplace(serial, std::move(value));
    return Encode(serial);
  }

  // Null for a null, stale or foreign handle. The address stays valid until the entry is removed.
  Value* Find(const void* handle) {
    const uint64_t serial = SerialOf(handle);
    if (serial == 0) return nullptr;
    auto it = items_.find(serial);
    return it == items_.end() ? nullptr : &it->second;
  }
  const Value* Find(const void* handle) const { return const_cast<HandleTable*>(this)->Find(handle); }

  bool Remove(const void* handle) {
    const uint64_t serial = SerialOf(handle);
    return serial != 0 && items_.erase(serial) == 1;
  }

  std::size_t Size() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  Handle Encode(uint64_t serial) const {
    return reinterpret_cast<Handle>(static_cast<uintptr_t>((uint64_t{tag_} << kHandleSerialBits) | serial));
  }
  // 0 unless the value carries this table's tag.
  uint64_t SerialOf(const void* handle) const {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
    return (bits >> kHandleSerialBits) == tag_ ? (bits & kHandleSerialMask) : 0;
  }

  uint16_t tag_;
  uint64_t lastSerial_ = 0;
  std::unordered_map<uint64_t, Value> items_;
};

}  // namespace sim
