// The frame every document suite function shares: record the call, answer an
// injected failure without acting, run the model operation, complete the record.
#pragma once

#include <string>

#include "document_model.h"
#include "host_internals.h"
#include "suite_call.h"

namespace sim {

template <class ArgsFn, class Operation>
auto ServeDocumentCall(const host_calls::CallSite& site, ArgsFn&& args, Operation&& operation) {
  SuiteCall call(site, args);
  using Result = decltype(operation(HostInternals::Of(call.host().document())));
  if (call.Injected()) return static_cast<Result>(call.InjectedCode());
  return static_cast<Result>(call.Done(operation(HostInternals::Of(call.host().document()))));
}

// As above; outputs(host) names what a successful call wrote, for the call log.
template <class ArgsFn, class Operation, class OutputsFn>
HostError ServeDocumentCall(const host_calls::CallSite& site, ArgsFn&& args, Operation&& operation,
                            OutputsFn&& outputs) {
  SuiteCall call(site, args);
  if (call.Injected()) return call.InjectedCode();
  const HostError result = operation(HostInternals::Of(call.host().document()));
  if (result != 0) return call.Done(result);
  return call.Done(result, outputs);
}

inline std::string IntArg(long long value) { return std::to_string(value); }

std::string ColourArg(const ColourRecord& colour);
std::string FillArg(const FillRecord* fill);
std::string StrokeArg(const StrokeRecord* stroke);

}  // namespace sim
