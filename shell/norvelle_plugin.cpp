#include "shell/norvelle_plugin.h"

#include <cstring>
#include <new>

#include "frame/error.h"
#include "frame/suites.h"
#include "shell/about_helper.h"
#include "support/host_string.h"

namespace {

constexpr const char kAboutGroupName[] = "SDKAboutPluginsGroupName";
constexpr const char kAboutEntryText[] = "Selvane...";
constexpr const char kAboutTitle[] = "Selvane ver0.2";
constexpr const char kAboutCredit[] =
    "Selvane, written by the Selvane developers\rhttps://selvane.example.org/";

struct NotifierRegistration {
  const char* name;
  const char* type;
};

constexpr NotifierRegistration kShutdownNotifier = {"Selvane AI Application Shutdown Notifier",
                                                    "AI Application Shutdown Notifier"};
constexpr NotifierRegistration kExtensionSetupNotifier = {"Selvane AI CSXS PlugPlug Setup Complete",
                                                          "AI CSXS PlugPlug Setup Complete"};

HostError Register(PluginRef pluginRef, const NotifierRegistration& notifier, NotifierHandle* handle) {
  *handle = nullptr;
  return gNotifier->RegisterNotifier(pluginRef, notifier.name, notifier.type, handle);
}

}  // namespace

NorvellePlugin::NorvellePlugin(PluginRef pluginRef) : Plugin(pluginRef) {
  static_assert(sizeof kPluginName <= sizeof name);
  std::memset(name, 0, sizeof name);
  std::memcpy(name, kPluginName, sizeof kPluginName);
}

NorvellePlugin::~NorvellePlugin() = default;

Plugin* CreatePluginObject(PluginRef pluginRef) { return new (std::nothrow) NorvellePlugin(pluginRef); }

void RebindAfterReload(Plugin* instance) {
  auto* stale = static_cast<NorvellePlugin*>(instance);
  // The copy reads the fields without touching the stale virtual table. It shares ownership of
  // everything the instance holds, so it is never destroyed; neither is the stale object, whose
  // destructor may live in the module that was unloaded.
  alignas(NorvellePlugin) unsigned char saved[sizeof(NorvellePlugin)];
  const NorvellePlugin* fields = ::new (saved) NorvellePlugin(*stale);
  ::new (static_cast<void*>(stale)) NorvellePlugin(*fields);
}

HostError NorvellePlugin::OnStartup(void* message) {
  if (const HostError result = Plugin::OnStartup(message); result != 0) {
    return result;
  }
  RegisterAboutMenu(message);  // the plug-in works without its About entry
  return RegisterNotifiers(message);
}

// A text the host cannot make leaves the entry uninstalled, like any other refusal: the helper has
// given its suite back on the way out, and start-up goes on without the entry.
HostError NorvellePlugin::RegisterAboutMenu(void* message) {
  try {
    SDKAboutPluginsHelper helper;
    return helper.InstallAboutEntry(message, kAboutGroupName, ai::HostString(), kAboutEntryText,
                                    &aboutMenuItem);
  } catch (const ai::Error& error) {
    return error.Code();
  }
}

HostError NorvellePlugin::RegisterNotifiers(void* message) {
  const PluginRef pluginRef = static_cast<MessageHeader*>(message)->pluginRef;
  Register(pluginRef, kShutdownNotifier,
           &shutdownNotifier);  // without it the hold is simply never given back
  return Register(pluginRef, kExtensionSetupNotifier, &extensionSetupNotifier);
}

HostError NorvellePlugin::OnApplicationStarted() { return 0; }

HostError NorvellePlugin::OnNotification(void* message) {
  const auto* notifier = static_cast<const NotifierMessage*>(message);
  if (shutdownNotifier != nullptr && notifier->notifierHandle == shutdownNotifier) {
    Plugin::HoldAccess(false);
  }
  return 0;
}

HostError NorvellePlugin::OnMenuGo(void* message) {
  const auto* menu = static_cast<const MenuMessage*>(message);
  if (aboutMenuItem != nullptr && menu->menuEntry == aboutMenuItem) {
    SDKAboutPluginsHelper helper;
    helper.ShowAboutBox(message, kAboutTitle, kAboutCredit);
  }
  return 0;
}

HostError NorvellePlugin::OnEffectEditParameters(void* /*message*/) { return 0; }

HostError NorvellePlugin::OnEffectGoLive(void* /*message*/) { return 0; }
