/*
 * Runs the base plug-in's life cycle. Start-up acquires the suites, names the plug-in to the host,
 * registers its application-started notifier, builds its tables and takes an access hold, each
 * step only after the last one succeeded. Reload and unload redo or undo parts of this, and access
 * holds are counted so that the host's hold is taken once and dropped once.
 */
#include <cstdio>
#include <new>

#include "frame/plugin.h"
#include "frame/suites.h"

namespace {

constexpr const char kAppStartedNotifierType[] = "AI Application Started Notifier";
// The name part is bounded so the whole notifier name always fits its 256-character buffer.
constexpr const char kAppStartedNotifierFormat[] = "%.234s App Started Notifier";

PluginRef PluginRefOf(void* message) { return static_cast<MessageHeader*>(message)->pluginRef; }

}  // namespace

HostError Plugin::AcquireSuites() {
  if (suites == nullptr) {
    suites = new (std::nothrow) SuiteSet();
  }
  if (suites == nullptr) {
    return kOutOfMemory;
  }
  const HostError result = suites->Error();
  // Counting this set as the only user means that deleting it, as the failure branch does, gives
  // back whatever rows it did acquire.
  suites->ResetUseCount();
  if (result != 0) {
    ReleaseSuites();
  }
  return result;
}

void Plugin::ReleaseSuites() {
  delete suites;
  suites = nullptr;
}

HostError Plugin::OnStartup(void* message) {
  SetCurrentInstance(this);
  HostError result = AcquireSuites();
  if (result == 0) {
    result = gPlugins->SetHostPluginName(PluginRefOf(message), name);
  }
  if (result == 0) {
    char notifierName[256];
    std::snprintf(notifierName, sizeof notifierName, kAppStartedNotifierFormat, name);
    result =
        gNotifier->RegisterNotifier(PluginRefOf(message), notifierName, kAppStartedNotifierType, nullptr);
  }
  if (result == 0) {
    result = OnPrepareTables();
  }
  if (result == 0) {
    // A failure to fill the tables does not stop the start-up.
    OnFillTables();
  }
  if (result == 0) {
    result = HoldAccess(true);
  }
  return result;
}

HostError Plugin::OnShutdown(void* /*message*/) {
  ReleaseSuites();
  SetCurrentInstance(nullptr);
  return 0;
}

HostError Plugin::OnUnload(void* /*message*/) {
  OnClearTables();
  SetCurrentInstance(nullptr);
  ReleaseSuites();
  return 0;
}

HostError Plugin::OnReload(void* /*message*/) {
  SetCurrentInstance(this);
  const HostError result = AcquireSuites();
  if (result == 0) {
    OnFillTables();
  }
  return result;
}

HostError Plugin::HoldAccess(bool hold) {
  if (hold) {
    ++holdCount;
    // Only the first of nested holds asks the host; later ones just count.
    if (holdCount == 1 && gAccess != nullptr) {
      accessHandle = nullptr;
      gAccess->HoldPluginAccess(pluginRef, &accessHandle);
    }
    return 0;
  }
  --holdCount;
  if (holdCount == 0) {
    if (gAccess != nullptr) {
      gAccess->DropPluginAccess(accessHandle);
    }
    accessHandle = nullptr;
  } else if (holdCount < 0) {
    holdCount = 0;
  }
  return 0;
}

void Plugin::ReleaseHostResources() {
  if (holdCount > 0) {
    // Forcing the count to 1 makes the single release below drop the host hold however many holds
    // were taken; calling the base version keeps an override from changing this.
    holdCount = 1;
    Plugin::HoldAccess(false);
  }
  ReleaseSuites();
}
