// The simulated host: loads the real module file and talks to it only through
// PluginMain and the suites, the way the drawing application does.
#pragma once

#include <cstddef>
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

constexpr HostError FourCharCode(const char (&code)[5]) {
  return static_cast<HostError>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                                static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

// Codes the host answers with when it refuses a call.
inline constexpr HostError kBadHandle = FourCharCode("HNDL");      // null, stale or foreign handle
inline constexpr HostError kBadParameter = FourCharCode("PARM");   // null pointer, index out of range
inline constexpr HostError kSuiteNotFound = FourCharCode("SNFD");  // no such suite name and version
inline constexpr HostError kSuiteNotHeld = FourCharCode("SNHD");   // release without an acquisition
inline constexpr HostError kNoSuchGroup = FourCharCode("NGRP");    // menu group name unknown
inline constexpr HostError kGroupExists = FourCharCode("DGRP");    // menu group name taken
inline constexpr HostError kNoModule = FourCharCode("NMOD");       // no module file loaded

// One call the module made into the host.
struct HostCall {
  std::string suite;  // suite name, or "basic" for the basic table
  int slot = 0;
  std::string function;  // e.g. "PaintAt"
  std::string args;      // readable arguments, handles named by kind and number ("parser#3")
  HostError result = 0;  // for slots that answer a count or flag: that value
};

// One line: suite[slot] function(args) -> result.
std::string FormatCall(const HostCall& call);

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

  // ---- suites and fault injection
  void RegisterSuite(const std::string& name, int32_t version, const void* table);
  // Every later acquisition of that suite (any version) fails with code; code 0 lifts the refusal.
  void RefuseSuite(const std::string& name, HostError code);
  // Make calls of suite/slot fail with code: skip the first `after` calls, then fail `times` calls (-1 =
  // all). A slot that answers a count or flag answers the code instead.
  void FailCall(const std::string& suite, int slot, HostError code, int after = 0, int times = -1);
  void ClearFaults();                        // call faults and refusals
  bool FaultsInjected() const;               // a fault or refusal was ever set on this host
  int Held(const std::string& suite) const;  // acquisitions not yet released
  int TotalHeld() const;
  int Acquisitions() const;  // successful ones
  int Releases() const;      // successful ones

  // ---- what the module did
  const std::vector<HostCall>& Calls() const;  // the most recent calls, oldest first (see capacity)
  std::vector<HostCall> CallsTo(const std::string& suite) const;
  void ClearCalls();
  uint64_t CallCount() const;  // every call since construction, recorded or not
  // Recording is on by default; off, Calls() stays as it is and nothing is formatted unless tracing.
  void SetRecording(bool on);
  // The record keeps this many of the most recent calls (default 200000).
  void SetCallLogCapacity(std::size_t calls);
  void SetTrace(std::function<void(const HostCall&)> trace);  // also called for each call as it happens

  // ---- host state
  Document& document();
  const std::string& PluginName() const;  // last SetHostPluginName
  const std::vector<RegisteredNotifier>& Notifiers() const;
  int AccessHolds() const;  // HoldPluginAccess not yet dropped
  int ContextDepth() const;
  int MaxContextDepth() const;
  std::vector<MenuGroupInfo> MenuGroups() const;   // in creation order; "About" is there from the start
  std::vector<MenuEntryInfo> MenuEntries() const;  // in creation order
  MenuGroupHandle AddMenuGroup(const std::string& name);  // pre-existing groups; null if the name is taken
  const std::vector<std::string>& Alerts() const;         // texts shown by ShowMessageAlert
  int LiveStrings() const;                                // strings made and not disposed of
  StringHandle MakeString(const std::string& utf8);       // host-owned; DisposeHostString when done
  void DisposeHostString(StringHandle s);
  std::string TextOf(StringHandle s) const;  // UTF-8; "" for null or unknown handles

  // Used by the suite implementations. Enter records the call and answers an injected failure if any:
  // the record is then complete, and the caller returns that code without calling Leave.
  // Build `args` only when Logging() is true; it is ignored otherwise.
  std::optional<HostError> Enter(const char* suite, int slot, const char* function, std::string args);
  void Leave(HostError result);  // completes the last record with the call's result
  void Leave(HostError result, const std::string& outputs);  // ... and appends " -> outputs" to its args
  bool Logging() const;                              // recording or tracing: readable arguments are wanted
  std::string HandleName(const void* handle) const;  // "art#2"; "null" for null
  void NameHandle(const void* handle, const std::string& kind);  // next number of that kind
  void ForgetHandle(const void* handle);                         // a named handle that is gone for good

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  Host* previous_ = nullptr;
};

}  // namespace sim
