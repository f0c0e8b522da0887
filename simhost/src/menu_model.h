// The host's menus: named groups, entries with their text inside groups, and groups hanging
// from entries as their sub-menus.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "frame/host_interface.h"
#include "handle_table.h"
#include "sim/host.h"

namespace sim {

class MenuModel {
 public:
  struct Group {
    std::string name;  // stable while the group exists: handed out by MenuGroupNameOf
    MenuEntryHandle parentEntry = nullptr;
  };
  struct Entry {
    std::string group;
    std::string text;
    MenuGroupHandle submenu = nullptr;
  };

  // Null when a group of that name exists already.
  MenuGroupHandle AddGroup(const std::string& name, MenuEntryHandle parentEntry);
  // Null when the group does not exist.
  MenuEntryHandle AddEntry(const std::string& group, std::string text);

  const Group* FindGroup(const void* handle) const { return groups_.Find(handle); }
  Entry* FindEntry(const void* handle) { return entries_.Find(handle); }
  bool HasGroup(const std::string& name) const { return groupsByName_.count(name) != 0; }

  int GroupCount() const { return static_cast<int>(groupOrder_.size()); }
  MenuGroupHandle GroupAt(int index) const { return groupOrder_[static_cast<std::size_t>(index)]; }

  std::vector<MenuGroupInfo> Groups() const;
  std::vector<MenuEntryInfo> Entries() const;

 private:
  HandleTable<MenuGroupHandle, Group> groups_{"group"};
  HandleTable<MenuEntryHandle, Entry> entries_{"entry"};
  std::vector<MenuGroupHandle> groupOrder_;
  std::vector<MenuEntryHandle> entryOrder_;
  std::unordered_map<std::string, MenuGroupHandle> groupsByName_;
};

}  // namespace sim
