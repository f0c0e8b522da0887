// The module's one concrete plug-in: About entry, notifiers, script messages and the style clipboard.
#pragma once

#include "frame/plugin.h"
#include "scripting/style_clipboard.h"

class NorvellePlugin : public Plugin {
 public:
  explicit NorvellePlugin(PluginRef pluginRef);
  ~NorvellePlugin() override;

  HostError OnStartup(void* message) override;
  HostError OnApplicationStarted() override;
  // Gives the clipboard's parser back while the suites are still held, then runs the base shut-down.
  HostError OnShutdown(void* message) override;
  HostError Dispatch(const char* caller, const char* selector, void* message) override;
  HostError OnNotification(void* message) override;
  HostError OnMenuGo(void* message) override;
  HostError OnEffectEditParameters(void* message) override;
  HostError OnEffectGoLive(void* message) override;

  HostError RegisterAboutMenu(void* message);
  HostError RegisterNotifiers(void* message);

  MenuEntryHandle AboutMenuItem() const { return aboutMenuItem; }

 private:
  NorvellePlugin(const NorvellePlugin& previous) = default;
  friend void RebindAfterReload(Plugin* instance);
  friend struct PluginInspector;  // test access to the handles and the clipboard

  MenuEntryHandle aboutMenuItem = nullptr;
  NotifierHandle shutdownNotifier = nullptr;
  NotifierHandle extensionSetupNotifier = nullptr;
  StyleClipboard clipboard;
};

inline constexpr const char kPluginName[] = "Selvane";
