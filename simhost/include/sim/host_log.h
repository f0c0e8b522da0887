// The call log: every call the module made into the simulated host, as a record tests read and a
// trace the command-line program prints as it happens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/error_codes.h"

namespace sim {

// One call the module made into the host.
struct HostCall {
  std::string suite;  // suite name, or "basic" for the basic table
  int slot = 0;
  std::string function;  // e.g. "PaintAt"
  std::string args;      // readable arguments, handles named by kind and number ("parser#3")
  HostError result = 0;  // for slots that answer a count or flag: that value
};

// One line: suite[slot] function(args) -> result.
std::string FormatCall(const HostCall& call);

class Host;

// A view of one host's call log; get it from Host::log(). It lives no longer than its host.
class HostLog {
 public:
  const std::vector<HostCall>& Calls() const;  // the most recent calls, oldest first (see capacity)
  std::vector<HostCall> CallsTo(const std::string& suite) const;
  void Clear();
  uint64_t Count() const;  // every call since the host was made, recorded or not
  // Recording is on by default; off, Calls() stays as it is and nothing is formatted unless tracing.
  void SetRecording(bool on);
  // The record keeps this many of the most recent calls (default 200000).
  void SetCapacity(std::size_t calls);
  void SetTrace(std::function<void(const HostCall&)> trace);  // also called for each call as it happens
  std::string HandleName(const void* handle) const;           // as the log names it: "art#2"; "null"
  // From now on a suite acquired through the basic table is handed out as wrap(name, version, table):
  // a recorder answers a table of its own whose slots note each call and forward it to the host's
  // table. Tables already handed out stay as they are; an empty wrap hands out the host's tables again.
  using TableWrapper = std::function<const void*(const char* suite, int32_t version, const void* table)>;
  void SetTableWrapper(TableWrapper wrap);

 private:
  friend class Host;
  explicit HostLog(Host& host) : host_(host) {}
  Host& host_;
};

}  // namespace sim
