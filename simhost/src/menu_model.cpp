/*
 * Keeps menu groups and entries in handle tables, with lists of their handles in creation order
 * and an index of groups by name. The model has no removal, so the order lists never hold a dead
 * handle. Groups and Entries can therefore use every Find result directly.
 */
#include "menu_model.h"

namespace sim {

MenuGroupHandle MenuModel::AddGroup(const std::string& name, MenuEntryHandle parentEntry) {
  // Group names are unique. The check runs before Add, so a refused name uses up no serial.
  if (HasGroup(name)) return nullptr;
  const MenuGroupHandle handle = groups_.Add(Group{name, parentEntry});
  groupOrder_.push_back(handle);
  groupsByName_.emplace(name, handle);
  return handle;
}

// An entry may name only an existing group; entry texts may repeat.
MenuEntryHandle MenuModel::AddEntry(const std::string& group, std::string text) {
  if (!HasGroup(group)) return nullptr;
  const MenuEntryHandle handle = entries_.Add(Entry{group, std::move(text), nullptr});
  entryOrder_.push_back(handle);
  return handle;
}

std::vector<MenuGroupInfo> MenuModel::Groups() const {
  std::vector<MenuGroupInfo> groups;
  for (MenuGroupHandle handle : groupOrder_) {
    const Group* group = groups_.Find(handle);
    groups.push_back({group->name, group->parentEntry});
  }
  return groups;
}

std::vector<MenuEntryInfo> MenuModel::Entries() const {
  std::vector<MenuEntryInfo> entries;
  for (MenuEntryHandle handle : entryOrder_) {
    const Entry* entry = entries_.Find(handle);
    entries.push_back({entry->group, entry->text, handle});
  }
  return entries;
}

}  // namespace sim
