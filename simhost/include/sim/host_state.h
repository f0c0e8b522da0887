// What the simulated host holds on the module's behalf: suite holds, strings, notifiers, menus,
// contexts and alerts. Tests read the counts to show every resource balances.
#pragma once

#include <string>
#include <vector>

#include "frame/host_interface.h"

namespace sim {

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

// How long a text the host hands out by pointer (an effect's name, a menu group's name) stays
// readable. Hosts differ; the module must copy such a text before it makes its next call.
enum class TextLifetime {
  kWhileItsObjectLives,  // the object's own text
  kUntilTheNextCall,     // one buffer that the next call of any suite overwrites
};

class Host;

// A view of one host's state; get it from Host::state(). It lives no longer than its host.
class HostState {
 public:
  // ---- suites
  int Held(const std::string& suite) const;  // acquisitions not yet released
  int TotalHeld() const;
  int Acquisitions() const;  // successful ones
  int Releases() const;      // successful ones

  // ---- plug-in registrations
  const std::string& PluginName() const;  // last SetHostPluginName
  const std::vector<RegisteredNotifier>& Notifiers() const;
  int AccessHolds() const;  // HoldPluginAccess not yet dropped
  int ContextDepth() const;
  int MaxContextDepth() const;
  std::vector<MenuGroupInfo> MenuGroups() const;   // in creation order; "About" is there from the start
  std::vector<MenuEntryInfo> MenuEntries() const;  // in creation order
  MenuGroupHandle AddMenuGroup(const std::string& name);  // pre-existing groups; null if the name is taken
  const std::vector<std::string>& Alerts() const;         // texts shown by ShowMessageAlert

  // ---- strings
  int LiveStrings() const;                           // strings made and not disposed of
  StringHandle MakeString(const std::string& utf8);  // host-owned; DisposeHostString when done
  void DisposeHostString(StringHandle s);
  std::string TextOf(StringHandle s) const;  // UTF-8; "" for null or unknown handles

  // ---- texts handed out by pointer; kWhileItsObjectLives until set
  void SetLentTexts(TextLifetime lifetime);
  TextLifetime LentTextLifetime() const;

 private:
  friend class Host;
  explicit HostState(Host& host) : host_(host) {}
  Host& host_;
};

}  // namespace sim
