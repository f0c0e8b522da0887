// The shared About sub-menu, the plug-in's entry in it, and the about box.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sim/host.h"
#include "support/started_host.h"

namespace {

// The name of the sub-menu group shared under About; the tests below show it is matched exactly
// and case-sensitively.
constexpr const char kGroup[] = "SDKAboutPluginsGroupName";
// The code every injected fault here returns; because it is nonzero, a failure passed through to
// the result can be seen.
constexpr HostError kRefused = 0x52465344;  // 'RFSD'

// Copied out: the host hands its entries out by value.
std::optional<sim::MenuEntryInfo> EntryNamed(const sim::Host& host, const std::string& text) {
  for (const sim::MenuEntryInfo& entry : host.state().MenuEntries()) {
    if (entry.text == text) {
      return entry;
    }
  }
  // Returns an empty optional when no entry has exactly that text.
  return std::nullopt;
}

// Counts the groups whose names match exactly, so a test can tell a reused group from a newly made
// second one.
int GroupsNamed(const sim::Host& host, const std::string& name) {
  int count = 0;
  for (const sim::MenuGroupInfo& group : host.state().MenuGroups()) {
    count += group.name == name ? 1 : 0;
  }
  return count;
}

using ShellAboutMenu = test_support::LoadedHostTest;

TEST_F(ShellAboutMenu, CreatesTheSharedGroupUnderAboutWhenMissing) {
  ASSERT_EQ(host.Startup(), 0);
  // With no shared group present, start-up adds an entry with empty text under About, creates the
  // group hanging from it, then adds its own entry to that group: two entries, in that order.
  const auto entries = host.state().MenuEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].group, "About");
  EXPECT_EQ(entries[0].text, "");
  EXPECT_EQ(entries[1].group, kGroup);
  EXPECT_EQ(entries[1].text, "Selvane...");
  ASSERT_EQ(GroupsNamed(host, kGroup), 1);
  for (const sim::MenuGroupInfo& group : host.state().MenuGroups()) {
    if (group.name == kGroup) {
      EXPECT_EQ(group.parentEntry, entries[0].handle) << "the group hangs from the new parent entry";
    }
  }
}

TEST_F(ShellAboutMenu, ReusesAnExistingGroupOfExactlyThatName) {
  ASSERT_NE(host.state().AddMenuGroup(kGroup), nullptr);
  const size_t groupsBefore = host.state().MenuGroups().size();
  // With the group already present, start-up adds only its own entry, creates no group and never
  // calls AttachSubmenuGroup.
  ASSERT_EQ(host.Startup(), 0);
  const auto entries = host.state().MenuEntries();
  ASSERT_EQ(entries.size(), 1u) << "no parent entry";
  EXPECT_EQ(entries[0].group, kGroup);
  EXPECT_EQ(entries[0].text, "Selvane...");
  EXPECT_EQ(host.state().MenuGroups().size(), groupsBefore);
  EXPECT_EQ(test_support::CountCalls(host, "AttachSubmenuGroup"), 0);
}

TEST_F(ShellAboutMenu, AGroupDifferingOnlyInCaseIsNotTheSharedGroup) {
  ASSERT_NE(host.state().AddMenuGroup("sdkaboutpluginsgroupname"), nullptr);
  // A group whose name differs only in case is ignored: start-up makes the exact-named group and
  // attaches it once, so there are two groups but only one with that exact name.
  ASSERT_EQ(host.Startup(), 0);
  EXPECT_EQ(GroupsNamed(host, kGroup), 1);
  const std::optional<sim::MenuEntryInfo> own = EntryNamed(host, "Selvane...");
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->group, kGroup);
  EXPECT_EQ(test_support::CountCalls(host, "AttachSubmenuGroup"), 1);
}

TEST_F(ShellAboutMenu, AFailedAttachLeavesTheEmptyParentAndNoOwnEntry) {
  // Attaching the group fails, yet start-up still answers 0; the parent entry it had already added
  // stays, its own entry is never added, and only one hold on the menu suite is left.
  host.faults().FailCall(host_calls::AttachSubmenuGroup, kRefused);
  ASSERT_EQ(host.Startup(), 0);
  const auto entries = host.state().MenuEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].group, "About");
  EXPECT_EQ(host.state().Held("AI Menu Suite"), 1);
}

using ShellAboutBox = test_support::StartedHostTest;

TEST_F(ShellAboutBox, ShowsTitleTwoLineFeedsAndTheCreditForItsOwnEntryOnly) {
  const std::optional<sim::MenuEntryInfo> own = EntryNamed(host, "Selvane...");
  ASSERT_TRUE(own.has_value());
  // Choosing any other entry must do nothing at all: no alert appears and the call log stays
  // empty.
  for (const sim::MenuEntryInfo& entry : host.state().MenuEntries()) {
    if (entry.handle != own->handle) {
      EXPECT_EQ(host.ChooseMenu(entry.handle), 0);
    }
  }
  EXPECT_TRUE(host.state().Alerts().empty());
  EXPECT_TRUE(host.log().Calls().empty()) << "another entry asks nothing of the host";

  EXPECT_EQ(host.ChooseMenu(own->handle), 0);
  ASSERT_EQ(host.state().Alerts().size(), 1u);
  // The alert holds the title, an empty line made by two line feeds, then the credit, whose two
  // parts are joined by a carriage return.
  EXPECT_EQ(host.state().Alerts()[0],
            "Selvane ver0.2\n\nSelvane, written by the Selvane developers\rhttps://selvane.example.org/");
  // The about box borrows the user suite for this one message: it acquires and releases it once
  // each, and the hold count goes back to the started host's single hold.
  EXPECT_EQ(test_support::SuitesPassedTo(host, "AcquireHostSuite"),
            std::vector<std::string>{"AI User Suite"});
  EXPECT_EQ(test_support::SuitesPassedTo(host, "ReleaseHostSuite"),
            std::vector<std::string>{"AI User Suite"});
  EXPECT_EQ(host.state().Held("AI User Suite"), 1);
  EXPECT_EQ(host.state().LiveStrings(), 0);
}

TEST_F(ShellAboutBox, WithoutTheUserSuiteShowsNothingAndReportsNothing) {
  const std::optional<sim::MenuEntryInfo> own = EntryNamed(host, "Selvane...");
  ASSERT_TRUE(own.has_value());
  // Only the first suite acquisition fails; the handler then shows nothing, releases nothing it
  // never got, and still answers 0.
  host.faults().FailCall(host_calls::AcquireHostSuite, kRefused, 0, 1);
  EXPECT_EQ(host.ChooseMenu(own->handle), 0);
  EXPECT_TRUE(host.state().Alerts().empty());
  EXPECT_EQ(test_support::CountCalls(host, "ReleaseHostSuite"), 0);
}

TEST_F(ShellAboutBox, AnAlertTheHostFailsToShowLeavesNoTrace) {
  const std::optional<sim::MenuEntryInfo> own = EntryNamed(host, "Selvane...");
  ASSERT_TRUE(own.has_value());
  // A refused alert is swallowed: the message answers 0, the suite goes back and no string stays
  // alive.
  host.faults().FailCall(host_calls::ShowMessageAlert, kRefused);
  EXPECT_EQ(host.ChooseMenu(own->handle), 0);
  EXPECT_EQ(host.state().Held("AI User Suite"), 1);
  EXPECT_EQ(host.state().LiveStrings(), 0);
}

// A string failure inside the about box is the message's result; the borrowed suite still goes back.
TEST_F(ShellAboutBox, AStringFailureBecomesTheResultAndTheSuiteIsGivenBack) {
  const std::optional<sim::MenuEntryInfo> own = EntryNamed(host, "Selvane...");
  ASSERT_TRUE(own.has_value());
  // Each pass fails one of the two string operations the alert text needs, once; that fault is
  // used up by the pass, so the next pass starts clean.
  for (const host_calls::CallSite& call : {host_calls::NewStringFromText, host_calls::AppendString}) {
    SCOPED_TRACE(call.function);
    host.faults().FailCall(call, kRefused, 0, 1);
    // Unlike a refused alert, a string failure becomes the message's result.
    EXPECT_EQ(host.ChooseMenu(own->handle), kRefused);
    EXPECT_TRUE(host.state().Alerts().empty());
    EXPECT_EQ(host.state().Held("AI User Suite"), 1);
    EXPECT_EQ(host.state().LiveStrings(), 0);
  }
}

}  // namespace
