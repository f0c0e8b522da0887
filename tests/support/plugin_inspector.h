// White-box access to the plug-in object's fields for tests linked with the module's objects.
// Plugin and NorvellePlugin name this struct as a friend.
#pragma once

#include <cstdint>

#include "frame/plugin.h"
#include "shell/norvelle_plugin.h"

// Each accessor returns a reference to the plug-in's own field, so a test can read it or overwrite
// it to set up a state. Name is the exception: it returns the pointer itself, so a test can change
// the characters but not the pointer.
struct PluginInspector {
  static PluginRef& Reference(Plugin& plugin) { return plugin.pluginRef; }
  static char* Name(Plugin& plugin) { return plugin.name; }
  static SuiteSet*& Suites(Plugin& plugin) { return plugin.suites; }
  static int32_t& HoldCount(Plugin& plugin) { return plugin.holdCount; }
  static AccessHandle& Access(Plugin& plugin) { return plugin.accessHandle; }
  static HostError& LastReportedCode(Plugin& plugin) { return plugin.lastReportedCode; }
  static int32_t& RepeatWindow(Plugin& plugin) { return plugin.repeatWindow; }
  static int32_t& SuppressRepeats(Plugin& plugin) { return plugin.suppressRepeats; }
  static int64_t& LastReportTime(Plugin& plugin) { return plugin.lastReportTime; }

  static MenuEntryHandle& AboutMenuItem(NorvellePlugin& plugin) { return plugin.aboutMenuItem; }
  static NotifierHandle& ShutdownNotifier(NorvellePlugin& plugin) { return plugin.shutdownNotifier; }
  static NotifierHandle& ExtensionSetupNotifier(NorvellePlugin& plugin) {
    return plugin.extensionSetupNotifier;
  }
  // These two reach one level further, into the clipboard member, so a test can see which style
  // and parser a copy left held between messages.
  static ArtStyleHandle& CopiedStyle(NorvellePlugin& plugin) { return plugin.clipboard.style_; }
  static StyleParserHandle& CopiedParser(NorvellePlugin& plugin) { return plugin.clipboard.parser_; }
};
