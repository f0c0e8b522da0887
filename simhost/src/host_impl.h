// Everything the host keeps: the module file, the plug-in's slot, the suites and their state.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "call_log.h"
#include "handle_table.h"
#include "lent_texts.h"
#include "menu_model.h"
#include "module_library.h"
#include "sim/document.h"
#include "sim/host.h"
#include "string_store.h"
#include "suite_registry.h"

namespace sim {

struct NotifierRecord {
  std::string name;
  std::string type;
};

struct Host::Impl {
  Impl();

  ModuleLibrary module;
  bool freeOnUnload = true;
  bool faultsInjected = false;  // tests that never inject one get the leftover check at tear-down
  void* instanceSlot = nullptr;
  HandleTable<PluginRef, char> plugins{"plugin"};
  PluginRef pluginRef = nullptr;

  CallLog log;
  SuiteRegistry suites;
  std::unordered_map<const void*, std::string> handleNames;  // handles named by their owners
  std::unordered_map<std::string, uint64_t> handleKindCounts;

  StringStore strings;
  LentTexts lentTexts;
  std::string pluginName;
  HandleTable<AccessHandle, char> accessHolds{"access"};
  HandleTable<NotifierHandle, NotifierRecord> notifierTable{"notifier"};
  std::vector<RegisteredNotifier> notifiers;  // in registration order
  HandleTable<ContextHandle, char> contextTable{"context"};
  std::vector<ContextHandle> openContexts;  // innermost last
  int maxContextDepth = 0;
  std::vector<std::string> alerts;
  MenuModel menus;

  Document document;

  bool IsPlugin(PluginRef ref) const { return ref != nullptr && ref == pluginRef; }
};

// Registers the host's own suites: the served ones and the acquired-only ones.
void RegisterHostSuites(SuiteRegistry& registry);

}  // namespace sim
