// The suites the plug-in frame and shell use: access holds, the plug-in name, notifiers, host
// contexts and menus, each with its state and its refusal of bad handles.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/host.h"
#include "support/acquired_suite.h"

namespace {

using test_support::AcquiredSuite;

// Fixture for the frame-suite tests: each test gets a fresh sim::Host and six suites acquired from
// it. Because host is declared first, it is constructed before every AcquiredSuite member and
// destroyed after them.
class SimhostFrameSuitesTest : public ::testing::Test {
 protected:
  // The host's own plug-in reference, passed wherever a suite call wants a PluginRef; the
  // bad-handle test puts other pointers in its place.
  PluginRef plugin() const { return host.PluginReference(); }

  sim::Host host;
  AcquiredSuite<AccessSuite> access{kAccessSuiteName, kAccessSuiteVersion};
  AcquiredSuite<PluginsSuite> plugins{kPluginsSuiteName, kPluginsSuiteVersion};
  AcquiredSuite<NotifierSuite> notifiers{kNotifierSuiteName, kNotifierSuiteVersion};
  AcquiredSuite<ContextSuite> contexts{kContextSuiteName, kContextSuiteVersion};
  AcquiredSuite<MenuSuite> menus{kMenuSuiteName, kMenuSuiteVersion};
  AcquiredSuite<UnicodeStringSuite> strings{kUnicodeStringSuiteName, kUnicodeStringSuiteVersion};
};

// Two holds on the same plug-in must yield distinct handles, and the count follows each handle.
// Dropping one brings the count from 2 to 1, and dropping that same handle again fails without
// lowering the count further.
TEST_F(SimhostFrameSuitesTest, AccessHoldsAreCountedUntilDropped) {
  AccessHandle first = nullptr;
  AccessHandle second = nullptr;
  ASSERT_EQ(access->HoldPluginAccess(plugin(), &first), 0);
  ASSERT_EQ(access->HoldPluginAccess(plugin(), &second), 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(host.state().AccessHolds(), 2);
  EXPECT_EQ(access->DropPluginAccess(first), 0);
  EXPECT_EQ(host.state().AccessHolds(), 1);
  EXPECT_NE(access->DropPluginAccess(first), 0);  // dropped already
  EXPECT_EQ(host.state().AccessHolds(), 1);
}

// The host keeps the plug-in name as given and records notifiers in registration order, each with
// its name, type and handle.
TEST_F(SimhostFrameSuitesTest, PluginNameAndNotifiersAreRemembered) {
  ASSERT_EQ(plugins->SetHostPluginName(plugin(), "Selvane"), 0);
  EXPECT_EQ(host.state().PluginName(), "Selvane");

  NotifierHandle shutdown = nullptr;
  // A null handle output is accepted; the notifier is still recorded with its own non-null handle,
  // distinct from the one handed back for the second notifier.
  ASSERT_EQ(notifiers->RegisterNotifier(plugin(), "started", "AI Application Started Notifier", nullptr), 0);
  ASSERT_EQ(notifiers->RegisterNotifier(plugin(), "down", "AI Application Shutdown Notifier", &shutdown), 0);
  ASSERT_EQ(host.state().Notifiers().size(), 2u);
  EXPECT_EQ(host.state().Notifiers()[0].name, "started");
  EXPECT_NE(host.state().Notifiers()[0].handle, nullptr);
  EXPECT_EQ(host.state().Notifiers()[1].type, "AI Application Shutdown Notifier");
  EXPECT_EQ(host.state().Notifiers()[1].handle, shutdown);
  EXPECT_NE(host.state().Notifiers()[0].handle, shutdown);
  // A null notifier name is refused, and nothing is added to the list.
  EXPECT_NE(notifiers->RegisterNotifier(plugin(), nullptr, "type", nullptr), 0);
  EXPECT_EQ(host.state().Notifiers().size(), 2u);
}

// Contexts form a stack. Leaving the outer one while the inner is open fails and keeps the depth
// at 2. After inner then outer are left, any further leave, including one with a null handle, is
// refused. MaxContextDepth keeps the high mark of 2 after the stack empties.
TEST_F(SimhostFrameSuitesTest, ContextsNestAndOnlyTheInnermostCanBeLeft) {
  ContextHandle outer = nullptr;
  ContextHandle inner = nullptr;
  ASSERT_EQ(contexts->EnterHostContext(plugin(), &outer), 0);
  ASSERT_EQ(contexts->EnterHostContext(plugin(), &inner), 0);
  EXPECT_EQ(host.state().ContextDepth(), 2);
  EXPECT_NE(contexts->LeaveHostContext(outer), 0);
  EXPECT_EQ(host.state().ContextDepth(), 2);
  EXPECT_EQ(contexts->LeaveHostContext(inner), 0);
  EXPECT_EQ(contexts->LeaveHostContext(outer), 0);
  EXPECT_EQ(host.state().ContextDepth(), 0);
  EXPECT_NE(contexts->LeaveHostContext(outer), 0);  // unbalanced
  EXPECT_NE(contexts->LeaveHostContext(nullptr), 0);
  EXPECT_EQ(host.state().ContextDepth(), 0);
  EXPECT_EQ(host.state().MaxContextDepth(), 2);
}

// A fresh host has exactly one menu group, "About". An entry created in About can carry a sub-menu
// group, and that group then accepts entries of its own, raising the group count to 2.
TEST_F(SimhostFrameSuitesTest, MenusStartWithAboutAndGrowByEntriesAndSubmenus) {
  int32_t count = 0;
  ASSERT_EQ(menus->MenuGroupCount(&count), 0);
  ASSERT_EQ(count, 1);
  MenuGroupHandle about = nullptr;
  ASSERT_EQ(menus->MenuGroupAt(0, &about), 0);
  const char* aboutName = nullptr;
  ASSERT_EQ(menus->MenuGroupNameOf(about, &aboutName), 0);
  EXPECT_STREQ(aboutName, "About");

  // A null text handle gives the About entry empty recorded text.
  const StringHandle none = nullptr;
  MenuItemRecord parentItem{"About", none};
  MenuEntryHandle parent = nullptr;
  ASSERT_EQ(menus->CreateMenuEntry(plugin(), nullptr, &parentItem, 0, &parent), 0);
  MenuGroupHandle shared = nullptr;
  // "Shared" becomes group index 1, and its recorded parentEntry is the About entry created just
  // above.
  ASSERT_EQ(menus->AttachSubmenuGroup("Shared", 1, parent, &shared), 0);
  StringHandle text = nullptr;
  // The byte count 8 is the exact length of "Entry...", and encoding 0 is UTF-8.
  ASSERT_EQ(strings->NewStringFromText(&text, "Entry...", 8, 0), 0);
  MenuItemRecord item{"Shared", text};
  MenuEntryHandle entry = nullptr;
  ASSERT_EQ(menus->CreateMenuEntry(plugin(), nullptr, &item, 0, &entry), 0);

  ASSERT_EQ(menus->MenuGroupCount(&count), 0);
  EXPECT_EQ(count, 2);
  MenuGroupHandle second = nullptr;
  ASSERT_EQ(menus->MenuGroupAt(1, &second), 0);
  EXPECT_EQ(second, shared);
  const auto groups = host.state().MenuGroups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[1].name, "Shared");
  EXPECT_EQ(groups[1].parentEntry, parent);
  const auto entries = host.state().MenuEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].group, "About");
  EXPECT_EQ(entries[0].text, "");
  EXPECT_EQ(entries[1].group, "Shared");
  EXPECT_EQ(entries[1].text, "Entry...");
  EXPECT_EQ(entries[1].handle, entry);

  // Host-owned names stay put while the menus grow.
  for (int i = 0; i < 100; ++i) host.state().AddMenuGroup("Group " + std::to_string(i));
  // aboutName was fetched before 100 more groups were added. Reading it afterwards shows that a
  // pointer returned by MenuGroupNameOf stays valid as the group list grows.
  EXPECT_STREQ(aboutName, "About");
  // The test made this string through the suite, so it also disposes of it.
  strings->DisposeString(&text);
}

// Each refused request leaves the menus as they were: still two groups ("About" and "Shared") and
// two entries, both in About. An unknown group name gives kNoSuchGroup, and a name already in use
// gives kGroupExists.
TEST_F(SimhostFrameSuitesTest, MenuRequestsThatCannotBeMetAreRefused) {
  MenuItemRecord aboutItem{"About", nullptr};
  MenuEntryHandle parent = nullptr;
  ASSERT_EQ(menus->CreateMenuEntry(plugin(), nullptr, &aboutItem, 0, &parent), 0);
  // A null output for the new group handle is accepted, so this call still succeeds.
  ASSERT_EQ(menus->AttachSubmenuGroup("Shared", 1, parent, nullptr), 0);
  MenuEntryHandle other = nullptr;
  ASSERT_EQ(menus->CreateMenuEntry(plugin(), nullptr, &aboutItem, 0, &other), 0);

  // An arbitrary non-null value. If any refused call wrote through out, the equality check below
  // would see the change.
  const MenuEntryHandle untouched = reinterpret_cast<MenuEntryHandle>(uintptr_t{0x5E47});
  MenuEntryHandle out = untouched;
  MenuItemRecord unknownGroup{"Nowhere", nullptr};
  EXPECT_EQ(menus->CreateMenuEntry(plugin(), nullptr, &unknownGroup, 0, &out), sim::kNoSuchGroup);
  MenuItemRecord noGroup{nullptr, nullptr};
  EXPECT_NE(menus->CreateMenuEntry(plugin(), nullptr, &noGroup, 0, &out), 0);
  EXPECT_NE(menus->CreateMenuEntry(plugin(), nullptr, nullptr, 0, &out), 0);
  EXPECT_EQ(out, untouched);
  EXPECT_EQ(menus->AttachSubmenuGroup("Shared", 1, other, nullptr), sim::kGroupExists);
  EXPECT_NE(menus->AttachSubmenuGroup("Second", 1, parent, nullptr), 0);  // one sub-menu per entry
  // The host-side AddMenuGroup also rejects a name already in use, returning nullptr instead of a
  // handle.
  EXPECT_EQ(host.state().AddMenuGroup("About"), nullptr);

  MenuGroupHandle group = nullptr;
  int32_t count = 0;
  ASSERT_EQ(menus->MenuGroupCount(&count), 0);
  EXPECT_NE(menus->MenuGroupAt(-1, &group), 0);
  // Valid indices run from 0 to count-1. Both -1 and count itself fail, and group stays null.
  EXPECT_NE(menus->MenuGroupAt(count, &group), 0);
  EXPECT_EQ(group, nullptr);
  EXPECT_EQ(host.state().MenuGroups().size(), 2u);
  EXPECT_EQ(host.state().MenuEntries().size(), 2u);
}

// Each call that takes a host handle, given a null, a foreign and a made-up one: it fails and leaves
// its output as the caller set it.
TEST_F(SimhostFrameSuitesTest, CallsRefuseBadHandlesAndLeaveOutputsAlone) {
  // dropped is taken and then released, so it stands for a stale access handle. held stays taken,
  // keeping AccessHolds at 1 for the final check.
  AccessHandle held = nullptr;
  AccessHandle dropped = nullptr;
  ASSERT_EQ(access->HoldPluginAccess(plugin(), &held), 0);
  ASSERT_EQ(access->HoldPluginAccess(plugin(), &dropped), 0);
  ASSERT_EQ(access->DropPluginAccess(dropped), 0);
  MenuItemRecord aboutItem{"About", nullptr};
  // A real, live handle, but of the string kind, so it is foreign to every call below.
  const StringHandle text = host.state().MakeString("a string");

  // Four bad values: null, a stale access handle, a string handle and an address the host never
  // gave out.
  const void* const kBadHandles[] = {nullptr, dropped, text,
                                     reinterpret_cast<const void*>(uintptr_t{0x1234})};
  // Each call starts with out set to this value. Any write to out, even on failure, shows up as a
  // mismatch.
  void* const kUntouched = reinterpret_cast<void*>(uintptr_t{0x5E47});
  // Each call passes the bad handle in its handle argument and writes, if anything, to `out`.
  const struct {
    const char* name;
    // Type-erased so one loop can drive all nine calls. Each lambda casts the bad pointer to the
    // handle type its call expects and casts out to the call's output type.
    std::function<HostError(void* bad, void** out)> call;
  } kCalls[] = {
      {"HoldPluginAccess",
       [&](void* bad, void** out) {
         return access->HoldPluginAccess(static_cast<PluginRef>(bad), reinterpret_cast<AccessHandle*>(out));
       }},
      {"SetHostPluginName",
       [&](void* bad, void**) { return plugins->SetHostPluginName(static_cast<PluginRef>(bad), "x"); }},
      {"RegisterNotifier",
       [&](void* bad, void** out) {
         return notifiers->RegisterNotifier(static_cast<PluginRef>(bad), "n", "t",
                                            reinterpret_cast<NotifierHandle*>(out));
       }},
      {"EnterHostContext",
       [&](void* bad, void** out) {
         return contexts->EnterHostContext(static_cast<PluginRef>(bad),
                                           reinterpret_cast<ContextHandle*>(out));
       }},
      {"CreateMenuEntry",
       [&](void* bad, void** out) {
         return menus->CreateMenuEntry(static_cast<PluginRef>(bad), nullptr, &aboutItem, 0,
                                       reinterpret_cast<MenuEntryHandle*>(out));
       }},
      {"DropPluginAccess",
       [&](void* bad, void**) { return access->DropPluginAccess(static_cast<AccessHandle>(bad)); }},
      {"LeaveHostContext",
       [&](void* bad, void**) { return contexts->LeaveHostContext(static_cast<ContextHandle>(bad)); }},
      {"AttachSubmenuGroup",
       [&](void* bad, void** out) {
         return menus->AttachSubmenuGroup("G", 1, static_cast<MenuEntryHandle>(bad),
                                          reinterpret_cast<MenuGroupHandle*>(out));
       }},
      {"MenuGroupNameOf",
       [&](void* bad, void** out) {
         // MenuGroupNameOf writes a const char*, not a handle. The lambda therefore seeds name
         // from *out and copies it back, so a write by a failing call still reaches the sentinel
         // check.
         const char* name = static_cast<const char*>(*out);
         const HostError result = menus->MenuGroupNameOf(static_cast<MenuGroupHandle>(bad), &name);
         *out = const_cast<char*>(name);
         return result;
       }},
  };
  for (const auto& call : kCalls) {
    for (const void* bad : kBadHandles) {
      // The host log's name for the bad pointer labels which call and handle failed.
      SCOPED_TRACE(std::string(call.name) + " with " + host.log().HandleName(bad));
      void* out = kUntouched;
      EXPECT_NE(call.call(const_cast<void*>(bad), &out), 0);
      EXPECT_EQ(out, kUntouched);
    }
  }
  // All 36 refused calls (9 calls times 4 handles) changed nothing: one hold, no open context, no
  // notifiers, no name, only the About group and no entries.
  EXPECT_EQ(host.state().AccessHolds(), 1);
  EXPECT_EQ(host.state().ContextDepth(), 0);
  EXPECT_TRUE(host.state().Notifiers().empty());
  EXPECT_EQ(host.state().PluginName(), "");
  EXPECT_EQ(host.state().MenuGroups().size(), 1u);
  EXPECT_TRUE(host.state().MenuEntries().empty());
  // A string from MakeString is released through the host side, not the suite.
  host.state().DisposeHostString(text);
}

}  // namespace
