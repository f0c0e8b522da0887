/*
 * Serves the notifier suite. Registering a notifier checks the plugin and both names, then files
 * the record in the notifier table and in the list of registered notifiers, and logs the new
 * handle as the call's output.
 */
#include "loud_slots.h"
#include "served_suites.h"
#include "suite_call.h"

namespace sim {
namespace {

constexpr char kSuite[] = kNotifierSuiteName;

HostError RegisterNotifier(PluginRef plugin, const char* name, const char* type, NotifierHandle* out) {
  SuiteCall call(host_calls::RegisterNotifier, [&](const Host& host) {
    return Join({host.log().HandleName(plugin), Quoted(name), Quoted(type), OutArg(out)});
  });
  if (call.Injected()) return call.InjectedCode();
  auto& state = call.state();
  if (!state.IsPlugin(plugin)) return call.Done(kBadHandle);
  if (name == nullptr || type == nullptr) return call.Done(kBadParameter);
  const NotifierHandle handle = state.notifierTable.Add(NotifierRecord{name, type});
  state.notifiers.push_back(RegisteredNotifier{name, type, handle});
  // The notifier stays registered even when the caller passes no out pointer for its handle.
  if (out != nullptr) *out = handle;
  return call.Done(0, [&](const Host& host) { return host.log().HandleName(handle); });
}

}  // namespace

const NotifierSuite* NotifierSuiteTable() {
  // Built once, on the first call; every later call returns the same table.
  static const NotifierSuite table = [] {
    auto suite = LoudTable<NotifierSuite, kSuite>();
    SELVANE_NOTIFIER_SUITE(SIM_SERVE_SLOT, suite)
    return suite;
  }();
  return &table;
}

}  // namespace sim
