/*
 * Installs the plug-in's entry in a shared About sub-menu and shows its about box, holding the
 * menu or user suite in a local ai::BorrowedSuite for one call. The sub-menu group is created
 * under the About group only when no group of that name exists, then the entry is added to it.
 * FindMenuGroup is static and takes the suite as an argument, so no member state is shared between
 * the calls.
 */
#include "shell/about_menu.h"

#include <cstring>

#include "frame/borrowed_suite.h"

namespace {

constexpr const char kAboutMenuGroup[] = "About";
constexpr const char kTitleSeparator[] = "\n\n";
constexpr int32_t kAttachAsSubmenu = 1;

const MessageHeader& HeaderOf(void* message) { return *static_cast<const MessageHeader*>(message); }

}  // namespace

HostError AboutMenu::InstallAboutEntry(void* message, const char* groupName, const ai::HostString& parentText,
                                       const char* entryText, MenuEntryHandle* entry) {
  const MessageHeader& header = HeaderOf(message);
  const ai::BorrowedSuite<MenuSuite> menu(header.basicTable, kMenuSuiteName, kMenuSuiteVersion);
  const MenuSuite* menuSuite = menu.Get();
  HostError result = menu.Result();
  // Both the borrow's result and its pointer are checked before the suite is used.
  if (result == 0 && menuSuite != nullptr) {
    bool found = false;
    result = FindMenuGroup(menuSuite, groupName, &found);
    if (result == 0 && !found) {
      ai::HostString text;
      text = parentText;
      // The text is kept in scope across the call because the record holds only its handle.
      const MenuItemRecord parentItem{kAboutMenuGroup, *text.HandleAddress()};
      MenuEntryHandle parent = nullptr;
      result = menuSuite->CreateMenuEntry(header.pluginRef, nullptr, &parentItem, 0, &parent);
      if (result == 0) {
        MenuGroupHandle group = nullptr;
        result = menuSuite->AttachSubmenuGroup(groupName, kAttachAsSubmenu, parent, &group);
      }
    }
  }
  // Runs when the group was found or just attached; after any failure the entry is skipped and
  // *entry stays as the caller set it.
  if (result == 0 && menuSuite != nullptr) {
    ai::HostString text;
    text = ai::HostString(entryText);
    const MenuItemRecord item{groupName, *text.HandleAddress()};
    MenuEntryHandle created = nullptr;
    result = menuSuite->CreateMenuEntry(header.pluginRef, nullptr, &item, 0, &created);
    if (result == 0) {
      *entry = created;
    }
  }
  return result;
}

// Linear scan ending at the first exact match; any host error returns at once with found false,
// and null names never match.
HostError AboutMenu::FindMenuGroup(const MenuSuite* menuSuite, const char* groupName, bool* found) {
  *found = false;
  int32_t count = 0;
  if (const HostError result = menuSuite->MenuGroupCount(&count); result != 0) {
    return result;
  }
  for (int32_t index = 0; index < count; ++index) {
    MenuGroupHandle group = nullptr;
    if (const HostError result = menuSuite->MenuGroupAt(index, &group); result != 0) {
      return result;
    }
    const char* name = nullptr;
    if (const HostError result = menuSuite->MenuGroupNameOf(group, &name); result != 0) {
      return result;
    }
    if (name != nullptr && std::strcmp(name, groupName) == 0) {
      *found = true;
      return 0;
    }
  }
  return 0;
}

void AboutMenu::ShowAboutBox(void* message, const char* title, const char* credit) {
  const ai::BorrowedSuite<UserSuite> user(HeaderOf(message).basicTable, kUserSuiteName, kUserSuiteVersion);
  // A borrow that failed leaves the box unshown and nothing reported.
  if (!user) {
    return;
  }
  ai::HostString text(title);
  text.Append(ai::HostString(kTitleSeparator));
  text.Append(ai::HostString(credit));
  user->ShowMessageAlert(text.HandleAddress());
}
