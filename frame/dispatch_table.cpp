/*
 * Routes each host message to a Plugin operation by its caller and selector text. Dispatch
 * refreshes the optional suites first, hands every message from the notifier caller to Notify, and
 * otherwise looks the pair up in kRows; a pair with no row answers kUnhandledMessage.
 */
#include <cstring>

#include "frame/plugin.h"

namespace {

using Route = HostError (*)(Plugin& plugin, void* message);

struct SelectorRow {
  const char* caller;
  const char* selector;
  Route route;
};

// Lets every row hold one plain Route, even when the row points at a member operation.
template <HostError (Plugin::*Operation)(void*)>
HostError Call(Plugin& plugin, void* message) {
  return (plugin.*Operation)(message);
}

HostError AnswerZero(Plugin& /*plugin*/, void* /*message*/) { return 0; }

HostError Purge(Plugin& plugin, void* /*message*/) { return plugin.PurgeCaches() ? kCachesPurged : 0; }

// A null caller or selector matches no row, so such a message ends as kUnhandledMessage.
bool Same(const char* text, const char* expected) {
  return text != nullptr && std::strcmp(text, expected) == 0;
}

constexpr const char kAppStartedNotifierType[] = "AI Application Started Notifier";

HostError Notify(Plugin& plugin, const char* selector, void* message) {
  const auto* notifier = static_cast<const NotifierMessage*>(message);
  HostContextScope scope(notifier->header.pluginRef);
  HostError result = kUnhandledMessage;
  if (Same(notifier->notifierType, kAppStartedNotifierType)) {
    result = plugin.OnApplicationStarted();
  }
  // OnNotification still runs after the application-started handler answered 0 or passed the
  // message on, but not after it returned a real error; another notifier type under another
  // selector stays kUnhandledMessage.
  if ((result == 0 || result == kUnhandledMessage) && Same(selector, "AI Notify")) {
    result = plugin.OnNotification(message);
  }
  return result;
}

// Messages the frame answers itself, then one row per listed operation. No caller and selector pair
// appears twice, so the order of the rows decides nothing.
constexpr SelectorRow kRows[] = {{"SP Interface", "About", AnswerZero},
                                 {"SP Interface", "Startup", AnswerZero},
                                 {"SP Cache", "Plug-in Purge", Purge},
#define SELVANE_DISPATCH_ROW(Operation, caller, selector, byDefault) \
  {caller, selector, Call<&Plugin::Operation>},
                                 SELVANE_MESSAGE_OPERATIONS(SELVANE_DISPATCH_ROW)
#undef SELVANE_DISPATCH_ROW
};

constexpr const char kNotifierCaller[] = "AI Notifier";

}  // namespace

HostError Plugin::Dispatch(const char* caller, const char* selector, void* message) {
  RefreshOptionalSuites();
  // The notifier caller takes every selector itself.
  if (Same(caller, kNotifierCaller)) {
    return Notify(*this, selector, message);
  }
  for (const SelectorRow& row : kRows) {
    if (Same(caller, row.caller) && Same(selector, row.selector)) {
      return row.route(*this, message);
    }
  }
  return kUnhandledMessage;
}
