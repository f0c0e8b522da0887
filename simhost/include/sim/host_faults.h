// Fault injection: the simulated host refuses suites and fails chosen calls so tests can show
// that the module gives every resource back and reports the failure.
#pragma once

#include <string>

#include "frame/host_call_table.h"
#include "sim/error_codes.h"

namespace sim {

class Host;

// A view of one host's injected faults; get it from Host::faults(). It lives no longer than its host.
class HostFaults {
 public:
  // Every later acquisition of that suite (any version) fails with code; code 0 lifts the refusal.
  void RefuseSuite(const std::string& name, HostError code);
  // Make calls of suite/slot fail with code: skip the first `after` calls, then fail `times` calls (-1 =
  // all). A slot that answers a count or flag answers the code instead.
  void FailCall(const std::string& suite, int slot, HostError code, int after = 0, int times = -1);
  void FailCall(const host_calls::CallSite& site, HostError code, int after = 0, int times = -1) {
    FailCall(site.suite, site.slot, code, after, times);
  }
  void Clear();           // call faults and refusals
  bool Injected() const;  // a fault or refusal was ever set on this host

 private:
  friend class Host;
  explicit HostFaults(Host& host) : host_(host) {}
  Host& host_;
};

}  // namespace sim
