#include "frame/plugin.h"

#include <cstring>

#include "frame/suites.h"

namespace {

constexpr const char kDefaultName[] = "Plugin";

}  // namespace

Plugin::Plugin(PluginRef pluginRef)
    : pluginRef(pluginRef),
      name{},
      suites(nullptr),
      holdCount(0),
      accessHandle(nullptr),
      lastReportedCode(0),
      repeatWindow(5),
      suppressRepeats(1),
      lastReportTime(0) {
  std::strncpy(name, kDefaultName, sizeof name - 1);
}

// The set is owned: an instance destroyed while it still holds the suites (a shut-down that
// threw, say) gives them back rather than leaving them held for good.
Plugin::~Plugin() { ReleaseSuites(); }

void Plugin::CopyName(char* buffer, int32_t capacity) {
  if (buffer == nullptr || capacity < 0) {
    return;
  }
  // The buffer holds capacity + 1 characters, so the copy is always terminated.
  const size_t length = strnlen(name, static_cast<size_t>(capacity));
  std::memcpy(buffer, name, length);
  buffer[length] = '\0';
}

bool Plugin::PurgeCaches() { return false; }

HostError Plugin::SetCurrentInstance(Plugin* /*instance*/) { return 0; }
HostError Plugin::OnPrepareTables() { return 0; }
HostError Plugin::OnFillTables() { return 0; }
HostError Plugin::OnClearTables() { return 0; }

HostError Plugin::RefreshOptionalSuites() {
  if (suites != nullptr) {
    suites->AcquireMissingOptional();
  }
  return 0;
}

HostError Plugin::OnApplicationStarted() { return 0; }
HostError Plugin::OnNotification(void* /*message*/) { return 0; }

// The listed operations' defaults; an Own operation is defined with the plug-in's life cycle.
#define SELVANE_DEFAULT_Unhandled(Operation) \
  HostError Plugin::Operation(void* /*message*/) { return kUnhandledMessage; }
#define SELVANE_DEFAULT_Zero(Operation) \
  HostError Plugin::Operation(void* /*message*/) { return 0; }
#define SELVANE_DEFAULT_Own(Operation)
#define SELVANE_DEFINE_DEFAULT(Operation, caller, selector, byDefault) SELVANE_DEFAULT_##byDefault(Operation)

SELVANE_MESSAGE_OPERATIONS(SELVANE_DEFINE_DEFAULT)

#undef SELVANE_DEFINE_DEFAULT
#undef SELVANE_DEFAULT_Own
#undef SELVANE_DEFAULT_Zero
#undef SELVANE_DEFAULT_Unhandled
