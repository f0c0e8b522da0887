/*
 * Serves the user suite: turning a host string into a float and recording message alerts. Both
 * functions reject a null pointer or an unknown handle, then read the stored UTF-16 text and
 * convert it to UTF-8.
 */
#include <cfloat>

#include "sim/leading_real.h"
#include "loud_slots.h"
#include "served_suites.h"
#include "suite_call.h"
#include "utf.h"

namespace sim {
namespace {

constexpr char kSuite[] = kUserSuiteName;

// A text with no number in front reads as the largest float, which callers take as "no number".
HostError TextToReal(const StringHandle* text, float* value) {
  SuiteCall call(host_calls::TextToReal, [&](const Host& host) {
    return Join({StringArg(host, text), OutArg(value)});
  });
  if (call.Injected()) return call.InjectedCode();
  if (text == nullptr || value == nullptr) return call.Done(kBadParameter);
  const std::u16string* stored = call.state().strings.Text(*text);
  if (stored == nullptr) return call.Done(kBadHandle);
  *value = ParseLeadingReal(Utf16ToUtf8(*stored)).value_or(FLT_MAX);
  return call.Done(0, [&](const Host&) { return std::to_string(*value); });
}

HostError ShowMessageAlert(const StringHandle* text) {
  SuiteCall call(host_calls::ShowMessageAlert, [&](const Host& host) { return StringArg(host, text); });
  if (call.Injected()) return call.InjectedCode();
  if (text == nullptr) return call.Done(kBadParameter);
  auto& state = call.state();
  const std::u16string* stored = state.strings.Text(*text);
  if (stored == nullptr) return call.Done(kBadHandle);
  // The alert is recorded in state.alerts, not displayed; a null handle records an empty text.
  state.alerts.push_back(Utf16ToUtf8(*stored));
  return call.Done(0);
}

}  // namespace

const UserSuite* UserSuiteTable() {
  static const UserSuite table = [] {
    auto suite = LoudTable<UserSuite, kSuite>();
    SELVANE_USER_SUITE(SIM_SERVE_SLOT, suite)
    return suite;
  }();
  return &table;
}

}  // namespace sim
