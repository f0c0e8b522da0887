#include "handle_table.h"

#include <vector>

namespace sim {
namespace {

// Index + 1 is the tag, so that no tag is 0: real addresses in user space have 0 in the top bits.
std::vector<std::string>& KindNames() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

uint16_t HandleKindTag(const std::string& kind) {
  auto& names = KindNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == kind) return static_cast<uint16_t>(i + 1);
  }
  names.push_back(kind);
  return static_cast<uint16_t>(names.size());
}

std::string EncodedHandleName(const void* handle) {
  const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
  const uint64_t tag = bits >> kHandleSerialBits;
  const uint64_t serial = bits & kHandleSerialMask;
  const auto& names = KindNames();
  if (tag == 0 || tag > names.size() || serial == 0) return {};
  return names[tag - 1] + "#" + std::to_string(serial);
}

}  // namespace sim
