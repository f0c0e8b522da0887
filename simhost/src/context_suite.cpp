/*
 * Serves the context suite. Entering a context adds a handle to contextTable and pushes it on
 * openContexts, and leaving removes it from both, so in this file the two change together.
 * maxContextDepth keeps the deepest nesting ever reached and never falls.
 */
#include <algorithm>

#include "loud_slots.h"
#include "served_suites.h"
#include "suite_call.h"

namespace sim {
namespace {

constexpr char kSuite[] = kContextSuiteName;

HostError EnterHostContext(PluginRef plugin, ContextHandle* out) {
  SuiteCall call(host_calls::EnterHostContext, [&](const Host& host) {
    return Join({host.log().HandleName(plugin), OutArg(out)});
  });
  if (call.Injected()) return call.InjectedCode();
  auto& state = call.state();
  if (!state.IsPlugin(plugin)) return call.Done(kBadHandle);
  if (out == nullptr) return call.Done(kBadParameter);
  *out = state.contextTable.Add(0);
  state.openContexts.push_back(*out);
  // Depth counts open contexts: after entering A and then B it is 2, and the maximum stays 2 once
  // both are left.
  state.maxContextDepth = std::max(state.maxContextDepth, static_cast<int>(state.openContexts.size()));
  return call.Done(0, [&](const Host& host) { return host.log().HandleName(*out); });
}

// Contexts nest: only the innermost open one can be left.
HostError LeaveHostContext(ContextHandle context) {
  SuiteCall call(host_calls::LeaveHostContext,
                 [&](const Host& host) { return host.log().HandleName(context); });
  if (call.Injected()) return call.InjectedCode();
  auto& state = call.state();
  if (state.contextTable.Find(context) == nullptr) return call.Done(kBadHandle);
  // A handle found in contextTable was pushed on openContexts with it, so the stack is not empty
  // here. Leaving A while B is still open answers kBadParameter and leaves both open.
  if (state.openContexts.back() != context) return call.Done(kBadParameter);
  state.contextTable.Remove(context);
  state.openContexts.pop_back();
  return call.Done(0);
}

}  // namespace

const ContextSuite* ContextSuiteTable() {
  static const ContextSuite table = [] {
    auto suite = LoudTable<ContextSuite, kSuite>();
    SELVANE_CONTEXT_SUITE(SIM_SERVE_SLOT, suite)
    return suite;
  }();
  return &table;
}

}  // namespace sim
