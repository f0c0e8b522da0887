/*
 * Serves the plugins suite, whose SetHostPluginName checks the plugin and the name and then stores
 * the name as the host's plugin name.
 */
#include "loud_slots.h"
#include "served_suites.h"
#include "suite_call.h"

namespace sim {
namespace {

constexpr char kSuite[] = kPluginsSuiteName;

HostError SetHostPluginName(PluginRef plugin, const char* name) {
  SuiteCall call(host_calls::SetHostPluginName, [&](const Host& host) {
    return Join({host.log().HandleName(plugin), Quoted(name)});
  });
  if (call.Injected()) return call.InjectedCode();
  auto& state = call.state();
  if (!state.IsPlugin(plugin)) return call.Done(kBadHandle);
  if (name == nullptr) return call.Done(kBadParameter);
  // An injected failure or a rejected argument returns before this point and leaves the earlier
  // name in place.
  state.pluginName = name;
  return call.Done(0);
}

}  // namespace

const PluginsSuite* PluginsSuiteTable() {
  static const PluginsSuite table = [] {
    auto suite = LoudTable<PluginsSuite, kSuite>();
    SELVANE_PLUGINS_SUITE(SIM_SERVE_SLOT, suite)
    return suite;
  }();
  return &table;
}

}  // namespace sim
