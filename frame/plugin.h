// The plug-in object's base: one virtual operation per kind of host message, with defaults.
#pragma once

#include <cstdint>

#include "frame/error.h"
#include "frame/host_interface.h"
#include "frame/message_operations.h"

class SuiteSet;

class Plugin {
 public:
  explicit Plugin(PluginRef pluginRef);
  virtual ~Plugin();

  virtual void OnMessageFailure(HostError code, const char* caller, const char* selector, void* message);
  virtual HostError HoldAccess(bool hold);
  virtual HostError OnStartup(void* message);
  virtual HostError OnApplicationStarted();
  virtual HostError OnShutdown(void* message);
  virtual void CopyName(char* buffer, int32_t capacity);
  virtual bool PurgeCaches();
  virtual HostError Dispatch(const char* caller, const char* selector, void* message);
  virtual HostError SetCurrentInstance(Plugin* instance);
  virtual HostError OnPrepareTables();
  virtual HostError OnFillTables();
  virtual HostError OnClearTables();
  virtual HostError RefreshOptionalSuites();
  virtual HostError OnNotification(void* message);

  // One operation per message in the list; the message is the host's, passed on as it came.
#define SELVANE_DECLARE_OPERATION(Operation, caller, selector, byDefault) \
  virtual HostError Operation(void* message);
  SELVANE_MESSAGE_OPERATIONS(SELVANE_DECLARE_OPERATION)
#undef SELVANE_DECLARE_OPERATION

  // Read by tests and by the entry point; the host never sees these.
  PluginRef PluginReference() const { return pluginRef; }
  const char* Name() const { return name; }
  bool HoldsSuites() const { return suites != nullptr; }
  int32_t HoldCount() const { return holdCount; }

  // Gives back the access hold and the suites of an instance whose start-up failed after it
  // acquired them; nothing else could give them back once the instance is destroyed.
  void ReleaseHostResources();

 protected:
  // Rebinding after a reload copies the object out and back in place, so that the
  // virtual table is the newly loaded module's and every field keeps its value.
  Plugin(const Plugin& previous) = default;
  Plugin& operator=(const Plugin&) = delete;

  // Makes `suites` if absent; a failed acquisition gives back what it got and leaves none.
  HostError AcquireSuites();
  void ReleaseSuites();

  PluginRef pluginRef;
  char name[256];
  SuiteSet* suites;  // owned; present while the host suites are held
  int32_t holdCount;
  AccessHandle accessHandle;
  HostError lastReportedCode;
  int32_t repeatWindow;  // seconds
  int32_t suppressRepeats;
  int64_t lastReportTime;  // calendar seconds

  friend struct PluginInspector;  // test access to the report state
};

// Scoped host context: entered when the context suite is held, left on every exit path.
class HostContextScope {
 public:
  explicit HostContextScope(PluginRef pluginRef);
  ~HostContextScope();
  HostContextScope(const HostContextScope&) = delete;
  HostContextScope& operator=(const HostContextScope&) = delete;

 private:
  ContextHandle context = nullptr;
};

// Supplied with the concrete class.
Plugin* CreatePluginObject(PluginRef pluginRef);
void RebindAfterReload(Plugin* instance);
