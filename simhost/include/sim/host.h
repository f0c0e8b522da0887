// The simulated host: loads the real module file and talks to it only through
// PluginMain and the suites, the way the drawing application does.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/host_interface.h"
#include "sim/document.h"

namespace sim {

// One call the module made into the host.
struct HostCall {
  std::string suite;  // suite name, or "basic" for the basic table
  int slot = 0;
  std::string function;  // e.g. "PaintAt"
  std::string args;      // readable arguments, handles named by kind and number ("parser#3")
  HostError result = 0;
};

struct RegisteredNotifier {
  std::string name;
  std::string type;
  NotifierHandle handle = nullptr;
};

struct MenuGroupInfo {
  std::string name;
  MenuEntryHandle parentEntry = nullptr;  // entry the group hangs from; null for top-level groups
};

struct MenuEntryInfo {
  std::string group;
  std::string text;
  MenuEntryHandle handle = nullptr;
};

struct ScriptResult {
  HostError code = 0;
  std::string output;  // the output string's text after the call ("" for a null handle)
};

// Path of the module file built beside the running executable.
std::string DefaultModulePath();

class Host {
 public:
  Host();  // becomes the current host; one at a time
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  static Host* Current();

  // ---- module file
  bool Load(const std::string& modulePath = DefaultModulePath());
  const std::string& LoadError() const;
  bool IsLoaded() const;
  void FreeModule();  // dlclose / FreeLibrary; instanceSlot is kept
  void* Instance() const;  // the host-kept instanceSlot

  // ---- messages; the host owns every record
  HostError Send(const char* caller, const char* selector);  // header-only record
  HostError Startup();
  HostError Shutdown();
  HostError Unload();  // "SP Access"/"Unload"; frees the module file when freeOnUnload (default true)
  HostError Reload();  // loads the module file again if it was freed, then "SP Access"/"Reload"
  HostError Notify(NotifierHandle handle, const char* type, const char* selector = "AI Notify");
  HostError NotifyType(const std::string& type);  // to every registered notifier of that type
  HostError ApplicationStarted();                 // what the host sends once start-up is done
  HostError ApplicationShutdown();
  HostError ChooseMenu(MenuEntryHandle entry);
  // initialOutput: text of the output string passed in (nullopt = null handle).
  ScriptResult Script(const char* selector, ArtHandle art, const std::string& input,
                      const std::optional<std::string>& initialOutput = std::nullopt);
  void SetFreeOnUnload(bool free);

  // ---- suites and fault injection
  void RegisterSuite(const std::string& name, int32_t version, const void* table);
  void RefuseSuite(const std::string& name, HostError code);
  // Make calls of suite/slot fail with code: skip the first `after` calls, then fail `times` calls (-1 = all).
  void FailCall(const std::string& suite, int slot, HostError code, int after = 0, int times = -1);
  void ClearFaults();
  int Held(const std::string& suite) const;  // acquisitions not yet released
  int TotalHeld() const;
  int Acquisitions() const;
  int Releases() const;

  // ---- what the module did
  const std::vector<HostCall>& Calls() const;
  std::vector<HostCall> CallsTo(const std::string& suite) const;
  void ClearCalls();
  void SetTrace(std::function<void(const HostCall&)> trace);  // also called for each call as it happens

  // ---- host state
  Document& document();
  const std::string& PluginName() const;  // last SetHostPluginName
  const std::vector<RegisteredNotifier>& Notifiers() const;
  int AccessHolds() const;  // HoldPluginAccess not yet dropped
  int ContextDepth() const;
  int MaxContextDepth() const;
  std::vector<MenuGroupInfo> MenuGroups() const;
  std::vector<MenuEntryInfo> MenuEntries() const;
  MenuGroupHandle AddMenuGroup(const std::string& name);  // pre-existing groups, e.g. "About"
  const std::vector<std::string>& Alerts() const;          // texts shown by ShowMessageAlert
  int LiveStrings() const;                                  // strings made and not disposed of
  StringHandle MakeString(const std::string& utf8);         // host-owned; DisposeHostString when done
  void DisposeHostString(StringHandle s);
  std::string TextOf(StringHandle s) const;                 // UTF-8

  // Used by the suite implementations: records the call, answers an injected failure if any.
  std::optional<HostError> Enter(const char* suite, int slot, const char* function, std::string args);
  void Leave(HostError result);  // completes the last record with the call's result
  std::string HandleName(const void* handle) const;  // "art#2"; registered by kind
  void NameHandle(const void* handle, const std::string& kind);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace sim
