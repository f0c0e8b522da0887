// The simulated host: loads the real module file and talks to it only through
// PluginMain and the suites, the way the drawing application does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/host_call_table.h"
#include "frame/host_interface.h"
#include "sim/document.h"
#include "sim/error_codes.h"
#include "sim/host_faults.h"
#include "sim/host_log.h"
#include "sim/host_state.h"

namespace sim {

struct ScriptResult {
  HostError code = 0;
  std::string output;  // the output string's text after the call ("" for a null handle)
};

// Path of the module file built beside the running executable.
std::string DefaultModulePath();

// For white-box test executables, which link the module's objects: from then on Load() of the default
// path runs that linked copy instead of loading the module file, and loading any file is refused, so
// one process never holds two copies of the module (two sets of module-wide suite pointers).
void UseLinkedModule(PluginMainFunction entry);

// Names of the suites the host serves, for checking a name before it is refused or failed.
std::vector<std::string> ServedSuiteNames();

// The basic table every message carries; tests use it to acquire suites as the module does.
const BasicTable* HostBasicTable();

class Host {
 public:
  Host();   // becomes the current host; the previous one is current again when this one goes
  ~Host();  // shuts a still-running plug-in down, then frees the module file
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  static Host* Current();

  // ---- module file
  bool Load(const std::string& modulePath = DefaultModulePath());
  const std::string& LoadError() const;
  bool IsLoaded() const;
  void FreeModule();                  // dlclose / FreeLibrary; instanceSlot is kept
  void* Instance() const;             // the host-kept instanceSlot
  PluginRef PluginReference() const;  // the reference the host invented for the plug-in

  // ---- messages; the host owns every record. Without a module file they answer kNoModule.
  HostError Send(const char* caller, const char* selector);  // header-only record
  HostError Startup();
  HostError Shutdown();
  HostError Unload();  // "SP Access"/"Unload"; frees the module file when freeOnUnload (default true)
  HostError Reload();  // loads the module file again if it was freed, then "SP Access"/"Reload"
  HostError Notify(NotifierHandle handle, const char* type, const char* selector = "AI Notify");
  // To every registered notifier of that type; answers the first non-zero result, else 0.
  HostError NotifyType(const std::string& type);
  HostError ApplicationStarted();  // what the host sends once start-up is done
  HostError ApplicationShutdown();
  HostError ChooseMenu(MenuEntryHandle entry);
  // initialOutput: text of the output string passed in (nullopt = null handle).
  ScriptResult Script(const char* selector, ArtHandle art, const std::string& input,
                      const std::optional<std::string>& initialOutput = std::nullopt);
  void SetFreeOnUnload(bool free);

  // ---- the other parts of the host, each a view that lives no longer than the host. A view of a
  // const host is still a view of the same host: tests read and set faults through one name.
  HostFaults faults() const { return HostFaults(const_cast<Host&>(*this)); }
  HostLog log() const { return HostLog(const_cast<Host&>(*this)); }
  HostState state() const { return HostState(const_cast<Host&>(*this)); }
  Document& document();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  Host* previous_ = nullptr;
  friend struct HostInternals;  // the suites the host serves reach its state through this
};

}  // namespace sim
