/*
 * Serves the access suite's two slots. HoldPluginAccess gives a plug-in a new hold from the host
 * state's accessHolds, and DropPluginAccess removes that hold. Each slot first lets SuiteCall
 * answer an injected failure, then checks its arguments, then reports its result through Done.
 */
#include "loud_slots.h"
#include "served_suites.h"
#include "suite_call.h"

namespace sim {
namespace {

constexpr char kSuite[] = kAccessSuiteName;

HostError HoldPluginAccess(PluginRef plugin, AccessHandle* out) {
  SuiteCall call(host_calls::HoldPluginAccess, [&](const Host& host) {
    return Join({host.log().HandleName(plugin), OutArg(out)});
  });
  if (call.Injected()) return call.InjectedCode();
  auto& state = call.state();
  // The plug-in is checked before the out pointer, so a foreign plug-in with a null out pointer
  // answers kBadHandle.
  if (!state.IsPlugin(plugin)) return call.Done(kBadHandle);
  if (out == nullptr) return call.Done(kBadParameter);
  *out = state.accessHolds.Add(0);
  return call.Done(0, [&](const Host& host) { return host.log().HandleName(*out); });
}

HostError DropPluginAccess(AccessHandle access) {
  SuiteCall call(host_calls::DropPluginAccess,
                 [&](const Host& host) { return host.log().HandleName(access); });
  if (call.Injected()) return call.InjectedCode();
  // A handle that accessHolds does not remove, whether unknown or already dropped, answers
  // kBadHandle.
  return call.Done(call.state().accessHolds.Remove(access) ? 0 : kBadHandle);
}

}  // namespace

const AccessSuite* AccessSuiteTable() {
  static const AccessSuite table = [] {
    auto suite = LoudTable<AccessSuite, kSuite>();
    SELVANE_ACCESS_SUITE(SIM_SERVE_SLOT, suite)
    return suite;
  }();
  return &table;
}

}  // namespace sim
