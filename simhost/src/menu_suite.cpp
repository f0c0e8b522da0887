/*
 * Serves the menu suite: entries added to groups, a sub-menu group hung from an entry, and group
 * names and groups read by index. Each function opens a SuiteCall with a lambda that formats its
 * arguments for the log. It returns an injected code before touching any state, then checks its
 * inputs. It ends in call.Done with a code and, on success, a lambda giving the log text of its
 * output. The table starts with every slot aborting loudly; the slots SELVANE_MENU_SUITE lists are
 * filled with the sim:: functions of the same names.
 */
#include "loud_slots.h"
#include "served_suites.h"
#include "suite_call.h"
#include "utf.h"

namespace sim {
namespace {

constexpr char kSuite[] = kMenuSuiteName;

// A null item is logged as null rather than dereferenced.
std::string ItemArg(const Host& host, const MenuItemRecord* item) {
  if (item == nullptr) return "null";
  return "{" + Join({Quoted(item->groupName), StringArg(host, &item->itemText)}) + "}";
}

HostError CreateMenuEntry(PluginRef plugin, const char* keyName, const MenuItemRecord* item, int32_t options,
                          MenuEntryHandle* out) {
  SuiteCall call(host_calls::CreateMenuEntry, [&](const Host& host) {
    return Join({host.log().HandleName(plugin), Quoted(keyName), ItemArg(host, item), std::to_string(options),
                 OutArg(out)});
  });
  if (call.Injected()) return call.InjectedCode();
  auto& state = call.state();
  // Only the host's own plug-in reference is accepted.
  if (!state.IsPlugin(plugin)) return call.Done(kBadHandle);
  if (item == nullptr || item->groupName == nullptr || out == nullptr) return call.Done(kBadParameter);
  // The text must be a live host string. Its UTF-16 text is copied into the model as UTF-8, so
  // disposing of the handle later leaves the entry's text intact.
  const std::u16string* text = state.strings.Text(item->itemText);
  if (text == nullptr) return call.Done(kBadHandle);
  const MenuEntryHandle entry = state.menus.AddEntry(item->groupName, Utf16ToUtf8(*text));
  // AddEntry returns null only for an unknown group, hence this distinct code.
  if (entry == nullptr) return call.Done(kNoSuchGroup);
  *out = entry;
  return call.Done(0, [&](const Host& host) { return host.log().HandleName(entry); });
}

HostError AttachSubmenuGroup(const char* groupName, int32_t options, MenuEntryHandle parent,
                             MenuGroupHandle* out) {
  SuiteCall call(host_calls::AttachSubmenuGroup, [&](const Host& host) {
    return Join({Quoted(groupName), std::to_string(options), host.log().HandleName(parent), OutArg(out)});
  });
  if (call.Injected()) return call.InjectedCode();
  if (groupName == nullptr) return call.Done(kBadParameter);
  auto& menus = call.state().menus;
  // Entries and groups carry different kind tags, so a group handle passed as parent misses here
  // and gives kBadHandle.
  MenuModel::Entry* entry = menus.FindEntry(parent);
  if (entry == nullptr) return call.Done(kBadHandle);
  if (entry->submenu != nullptr) return call.Done(kBadParameter);  // one sub-menu per entry
  // A group name already in use, "About" included, gives kGroupExists, and the entry stays without
  // a sub-menu.
  const MenuGroupHandle group = menus.AddGroup(groupName, parent);
  if (group == nullptr) return call.Done(kGroupExists);
  entry->submenu = group;
  // Unlike in CreateMenuEntry, out is optional here.
  if (out != nullptr) *out = group;
  return call.Done(0, [&](const Host& host) { return host.log().HandleName(group); });
}

HostError MenuGroupNameOf(MenuGroupHandle group, const char** name) {
  SuiteCall call(host_calls::MenuGroupNameOf, [&](const Host& host) {
    return Join({host.log().HandleName(group), OutArg(name)});
  });
  if (call.Injected()) return call.InjectedCode();
  if (name == nullptr) return call.Done(kBadParameter);
  const MenuModel::Group* found = call.state().menus.FindGroup(group);
  if (found == nullptr) return call.Done(kBadHandle);
  *name = call.state().lentTexts.Lend(found->name.c_str());
  return call.Done(0, [&](const Host&) { return Quoted(found->name); });
}

HostError MenuGroupCount(int32_t* count) {
  SuiteCall call(host_calls::MenuGroupCount, [&](const Host&) { return OutArg(count); });
  if (call.Injected()) return call.InjectedCode();
  if (count == nullptr) return call.Done(kBadParameter);
  *count = call.state().menus.GroupCount();
  return call.Done(0, [&](const Host&) { return std::to_string(*count); });
}

HostError MenuGroupAt(int32_t index, MenuGroupHandle* out) {
  SuiteCall call(host_calls::MenuGroupAt, [&](const Host&) {
    return Join({std::to_string(index), OutArg(out)});
  });
  if (call.Injected()) return call.InjectedCode();
  const auto& menus = call.state().menus;
  // With three groups, only 0, 1 and 2 pass. Groups are indexed in creation order, so index 0 is
  // the About group made with the host.
  if (out == nullptr || index < 0 || index >= menus.GroupCount()) return call.Done(kBadParameter);
  *out = menus.GroupAt(index);
  return call.Done(0, [&](const Host& host) { return host.log().HandleName(*out); });
}

}  // namespace

const MenuSuite* MenuSuiteTable() {
  // Built on the first call and then shared by every host.
  static const MenuSuite table = [] {
    auto suite = LoudTable<MenuSuite, kSuite>();
    SELVANE_MENU_SUITE(SIM_SERVE_SLOT, suite)
    return suite;
  }();
  return &table;
}

}  // namespace sim
