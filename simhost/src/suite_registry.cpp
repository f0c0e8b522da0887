/*
 * Keeps suite tables by name and version and counts how often each is held. An acquisition is
 * answered with a refusal code, the table, or the wrapper's answer for it.
 */
#include "suite_registry.h"

#include "sim/host.h"

namespace sim {

void SuiteRegistry::Register(const std::string& name, int32_t version, const void* table) {
  // Registering the same name and version again replaces the table but keeps its held count.
  Entry& entry = entries_[Key(name, version)];
  entry.name = name;
  entry.table = table;
}

void SuiteRegistry::Refuse(const std::string& name, HostError code) {
  if (code == 0) {
    refusals_.erase(name);
  } else {
    refusals_[name] = code;
  }
}

HostError SuiteRegistry::Acquire(const char* name, int32_t version, const void** suite) {
  if (name == nullptr || suite == nullptr) return kBadParameter;
  // Refusals go by name alone, so they override every registered version. The empty check avoids
  // building a string from name on each call.
  if (!refusals_.empty()) {
    auto refused = refusals_.find(name);
    if (refused != refusals_.end()) return refused->second;
  }
  auto it = entries_.find(Key(name, version));
  if (it == entries_.end() || it->second.table == nullptr) return kSuiteNotFound;
  ++it->second.held;
  ++acquisitions_;
  *suite = wrapper_ ? wrapper_(name, version, it->second.table) : it->second.table;
  return 0;
}

HostError SuiteRegistry::Release(const char* name, int32_t version) {
  if (name == nullptr) return kBadParameter;
  auto it = entries_.find(Key(name, version));
  // A release with nothing held fails and leaves releases_ unchanged.
  if (it == entries_.end() || it->second.held == 0) return kSuiteNotHeld;
  --it->second.held;
  ++releases_;
  return 0;
}

int SuiteRegistry::Held(const std::string& name) const {
  int held = 0;
  for (const auto& [key, entry] : entries_) {
    if (entry.name == name) held += entry.held;
  }
  return held;
}

int SuiteRegistry::TotalHeld() const {
  int held = 0;
  for (const auto& [key, entry] : entries_) held += entry.held;
  return held;
}

}  // namespace sim
