// The frame of every suite function: find the host, record the call, answer an injected failure,
// and complete the record with the result. Arguments are formatted only while someone reads them.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "frame/host_call_table.h"
#include "host_internals.h"
#include "sim/host.h"

namespace sim {

// The current host; with none, the module called a suite outside any host, which aborts loudly.
Host& HostForCall(const char* suite, const char* function);

class SuiteCall {
 public:
  template <class ArgsFn>
  SuiteCall(const host_calls::CallSite& site, ArgsFn&& args) : host_(HostForCall(site.suite, site.function)) {
    Host::Impl& state = HostInternals::Of(host_);
    state.lentTexts.CallStarts();
    CallLog& log = state.log;
    injected_ = log.Enter(site.suite, site.slot, site.function, log.Logging() ? args(host_) : std::string());
  }
  SuiteCall(const SuiteCall&) = delete;
  SuiteCall& operator=(const SuiteCall&) = delete;

  // An injected failure answers the call; the suite does nothing else.
  bool Injected() const { return injected_.has_value(); }
  HostError InjectedCode() const { return *injected_; }

  Host& host() { return host_; }
  Host::Impl& state() { return HostInternals::Of(host_); }

  HostError Done(HostError result) {
    HostInternals::Of(host_).log.Leave(result, nullptr);
    return result;
  }
  // outputs(host) describes what the call wrote, e.g. the new handle.
  template <class OutputsFn>
  HostError Done(HostError result, OutputsFn&& outputs) {
    CallLog& log = HostInternals::Of(host_).log;
    if (log.Logging()) {
      const std::string written = outputs(host_);
      log.Leave(result, &written);
    } else {
      log.Leave(result, nullptr);
    }
    return result;
  }

 private:
  Host& host_;
  std::optional<HostError> injected_;
};

// Argument texts for the call log.
std::string Quoted(const char* text);  // "null" or the text in quotes, shortened when long
std::string Quoted(const std::string& text);
std::string StringArg(const Host& host, const StringHandle* text);  // str#4 "abc"
std::string OutArg(const void* out);                                // "&" or "null": where the host writes
std::string Join(std::initializer_list<std::string> parts);

}  // namespace sim
