// Which suite tables the host serves, which it refuses, and how many of each the module holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "frame/host_interface.h"

namespace sim {

class SuiteRegistry {
 public:
  void Register(const std::string& name, int32_t version, const void* table);
  void Refuse(const std::string& name, HostError code);  // code 0 lifts the refusal
  void ClearRefusals() { refusals_.clear(); }

  // *suite is written only on success.
  HostError Acquire(const char* name, int32_t version, const void** suite);
  HostError Release(const char* name, int32_t version);

  // What a successful acquisition hands out: the wrapper's answer for the registered table, if set.
  using Wrapper = std::function<const void*(const char* name, int32_t version, const void* table)>;
  void SetWrapper(Wrapper wrapper) { wrapper_ = std::move(wrapper); }

  int Held(const std::string& name) const;
  int TotalHeld() const;
  int Acquisitions() const { return acquisitions_; }
  int Releases() const { return releases_; }

 private:
  struct Entry {
    std::string name;
    const void* table = nullptr;
    int held = 0;
  };
  static std::string Key(const std::string& name, int32_t version) {
    return name + '\n' + std::to_string(version);
  }

  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, HostError> refusals_;
  Wrapper wrapper_;
  int acquisitions_ = 0;
  int releases_ = 0;
};

}  // namespace sim
