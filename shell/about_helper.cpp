/*
 * Adds the plug-in's entry to a shared About sub-menu and shows its about box, borrowing the menu
 * or user suite from the message's basic table only for the length of each call. SuiteLease writes
 * the acquired suite into the helper's own member, so InstallAboutEntry and FindMenuGroup both
 * reach the suite through that member while the lease is alive. Installing is two-staged: the
 * sub-menu group is created under the About group only when no group of that name exists yet, and
 * then the entry itself is added to it.
 */
#include "shell/about_helper.h"

#include <cstring>

namespace {

constexpr const char kAboutMenuGroup[] = "About";
constexpr const char kTitleSeparator[] = "\n\n";
constexpr int32_t kAttachAsSubmenu = 1;

// Holds one suite through the message's basic table for the length of an operation and gives it
// back on every way out, an ai::Error from a host string included.
template <typename Suite>
class SuiteLease {
 public:
  SuiteLease(const BasicTable* basic, const char* name, int32_t version, const Suite** suite)
      : basic_(basic), name_(name), version_(version), suite_(suite) {}
  // Clears the member after releasing, so code running after the lease sees no suite rather than
  // one no longer held.
  ~SuiteLease() {
    if (*suite_ != nullptr) {
      basic_->ReleaseHostSuite(name_, version_);
      *suite_ = nullptr;
    }
  }
  SuiteLease(const SuiteLease&) = delete;
  SuiteLease& operator=(const SuiteLease&) = delete;

  // A suite already in the member is taken as held and nothing is acquired again.
  HostError Acquire() {
    if (*suite_ != nullptr) {
      return 0;
    }
    const HostError result =
        basic_->AcquireHostSuite(name_, version_, reinterpret_cast<const void**>(suite_));
    // Nulling on failure keeps the destructor from releasing a suite that was never acquired.
    if (result != 0) {
      *suite_ = nullptr;  // nothing to give back
    }
    return result;
  }

 private:
  const BasicTable* basic_;
  const char* name_;
  int32_t version_;
  const Suite** suite_;
};

const MessageHeader& HeaderOf(void* message) { return *static_cast<const MessageHeader*>(message); }

}  // namespace

HostError SDKAboutPluginsHelper::InstallAboutEntry(void* message, const char* groupName,
                                                   const ai::HostString& parentText, const char* entryText,
                                                   MenuEntryHandle* entry) {
  const MessageHeader& header = HeaderOf(message);
  SuiteLease<MenuSuite> lease(header.basicTable, kMenuSuiteName, kMenuSuiteVersion, &menuSuite);
  HostError result = lease.Acquire();
  // Both a zero result and a non-null suite are required, since the suite is only ever called
  // through the member.
  if (result == 0 && menuSuite != nullptr) {
    bool found = false;
    result = FindMenuGroup(groupName, &found);
    if (result == 0 && !found) {
      ai::HostString text;
      text = parentText;
      // The record carries the text's handle, so text is declared in this block to live until
      // CreateMenuEntry returns.
      const MenuItemRecord parentItem{kAboutMenuGroup, *text.HandleAddress()};
      MenuEntryHandle parent = nullptr;
      result = menuSuite->CreateMenuEntry(header.pluginRef, nullptr, &parentItem, 0, &parent);
      if (result == 0) {
        MenuGroupHandle group = nullptr;
        result = menuSuite->AttachSubmenuGroup(groupName, kAttachAsSubmenu, parent, &group);
      }
    }
  }
  // Reached when the group already existed or was just attached; any earlier failure skips the
  // entry, leaving *entry untouched.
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

// Walks the host's groups in index order and stops at the first exact name match; a host error at
// any step ends the scan with found still false, and groups with a null name are skipped.
HostError SDKAboutPluginsHelper::FindMenuGroup(const char* groupName, bool* found) {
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

// Any failure to get the user suite ends silently: there is no result to report.
void SDKAboutPluginsHelper::ShowAboutBox(void* message, const char* title, const char* credit) {
  SuiteLease<UserSuite> lease(HeaderOf(message).basicTable, kUserSuiteName, kUserSuiteVersion, &userSuite);
  if (lease.Acquire() != 0 || userSuite == nullptr) {
    return;
  }
  ai::HostString text(title);
  text.Append(ai::HostString(kTitleSeparator));
  text.Append(ai::HostString(credit));
  userSuite->ShowMessageAlert(text.HandleAddress());
}
