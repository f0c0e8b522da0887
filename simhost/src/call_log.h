// The record of every call the module makes into the host, the live trace, and the injected
// failures that answer chosen calls instead of the suite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "sim/host.h"

namespace sim {

class CallLog {
 public:
  std::optional<HostError> Enter(const char* suite, int slot, const char* function, std::string args);
  void Leave(HostError result, const std::string* outputs);
  bool Logging() const { return recording_ || static_cast<bool>(trace_); }

  void InjectFault(const std::string& suite, int slot, HostError code, int after, int times);
  void ClearFaults() { faults_.clear(); }

  // Oldest first. Recording fills a ring; reading puts it back in order.
  const std::vector<HostCall>& Calls() const;
  void Clear();
  uint64_t Count() const { return count_; }
  void SetRecording(bool on) { recording_ = on; }
  void SetCapacity(std::size_t calls);
  void SetTrace(std::function<void(const HostCall&)> trace) { trace_ = std::move(trace); }

 private:
  struct Fault {
    HostError code = 0;
    int skip = 0;       // calls still to let through
    int remaining = 0;  // failures still to answer; -1 = every call
  };
  static std::string FaultKey(const std::string& suite, int slot) {
    return suite + '#' + std::to_string(slot);
  }
  std::optional<HostError> InjectedFor(const char* suite, int slot);
  void Complete();  // of pending_

  mutable std::vector<HostCall> calls_;
  mutable std::size_t oldest_ = 0;  // where the ring starts once full
  std::size_t capacity_ = 200000;
  bool recording_ = true;
  std::function<void(const HostCall&)> trace_;
  std::unordered_map<std::string, Fault> faults_;
  HostCall pending_;
  bool hasPending_ = false;
  uint64_t count_ = 0;
};

}  // namespace sim
