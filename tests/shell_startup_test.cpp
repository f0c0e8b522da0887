// The concrete plug-in's start-up registrations and its reaction to notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/host.h"
#include "support/started_host.h"

namespace {

using test_support::CountCalls;

// The code every injected fault here returns; because it is nonzero, it is told apart from
// success.
constexpr HostError kRefused = 0x52465344;  // 'RFSD'

using ShellStartup = test_support::LoadedHostTest;

TEST_F(ShellStartup, RegistersTheThreeNotifiersAndTheAboutEntry) {
  ASSERT_EQ(host.Startup(), 0);
  // The order matters: the whole ordered list of registrations is compared against this one.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Selvane App Started Notifier", "AI Application Started Notifier"},
      {"Selvane AI Application Shutdown Notifier", "AI Application Shutdown Notifier"},
      {"Selvane AI CSXS PlugPlug Setup Complete", "AI CSXS PlugPlug Setup Complete"},
  };
  std::vector<std::pair<std::string, std::string>> registered;
  for (const sim::RegisteredNotifier& notifier : host.Notifiers()) {
    registered.emplace_back(notifier.name, notifier.type);
  }
  EXPECT_EQ(registered, expected);
  EXPECT_EQ(host.Held("AI Menu Suite"), 1) << "the About helper gave its own acquisition back";
  EXPECT_EQ(host.LiveStrings(), 0);
}

// Whatever keeps the About entry from being installed, the plug-in starts without it.
TEST_F(ShellStartup, SucceedsWithoutTheAboutEntryWhenTheMenuRefuses) {
  // slot and after are passed straight to FailCall, and the final 1 there makes each fault fire
  // only once.
  struct MenuFault {
    const char* what;
    const char* suite;
    int slot;
    int after;
  };
  const MenuFault faults[] = {
      {"helper's menu suite acquisition", "basic", 0, 22},
      {"menu group count", "AI Menu Suite", 24, 0},
      {"menu group lookup", "AI Menu Suite", 25, 0},
      {"menu group name", "AI Menu Suite", 20, 0},
      {"parent entry", "AI Menu Suite", 0, 0},
      {"sub-menu group", "AI Menu Suite", 19, 0},
      {"own entry", "AI Menu Suite", 0, 1},
  };
  for (const MenuFault& fault : faults) {
    SCOPED_TRACE(fault.what);
    // Each row gets a fresh host, so faults, entries and holds left by one row cannot reach the
    // next.
    sim::Host fresh;
    ASSERT_TRUE(fresh.Load()) << fresh.LoadError();
    fresh.FailCall(fault.suite, fault.slot, kRefused, fault.after, 1);
    EXPECT_EQ(fresh.Startup(), 0);
    for (const sim::MenuEntryInfo& entry : fresh.MenuEntries()) {
      EXPECT_NE(entry.text, "Selvane...");
    }
    EXPECT_EQ(fresh.Held("AI Menu Suite"), 1) << "only the import table's acquisition is left";
    EXPECT_EQ(fresh.LiveStrings(), 0);
    EXPECT_EQ(fresh.Notifiers().size(), 3u);

    // After the call log is cleared, every remaining entry and then a null handle are chosen, and
    // none of them may show the about box.
    fresh.ClearCalls();
    for (const sim::MenuEntryInfo& entry : fresh.MenuEntries()) {
      EXPECT_EQ(fresh.ChooseMenu(entry.handle), 0);
    }
    EXPECT_EQ(fresh.ChooseMenu(nullptr), 0) << "a null entry is not the missing About entry";
    EXPECT_TRUE(fresh.Alerts().empty());
  }
}

TEST_F(ShellStartup, FirstNotifierRefusedStillStartsButKeepsTheHoldForever) {
  // With after=1 start-up still answers 0 and keeps two notifiers, the second being the set-up
  // one; after that, neither the application's shutdown notification nor a notify with a null
  // handle drops the access hold.
  host.FailCall("AI Notifier Suite", 0, kRefused, /*after=*/1, /*times=*/1);
  EXPECT_EQ(host.Startup(), 0);
  ASSERT_EQ(host.Notifiers().size(), 2u);
  EXPECT_EQ(host.Notifiers()[1].type, "AI CSXS PlugPlug Setup Complete");
  EXPECT_EQ(host.ApplicationShutdown(), 0);
  EXPECT_EQ(host.Notify(nullptr, "AI Application Shutdown Notifier"), 0);
  EXPECT_EQ(host.AccessHolds(), 1);
  EXPECT_EQ(CountCalls(host, "DropPluginAccess"), 0);
}

TEST_F(ShellStartup, SecondNotifierRefusedFailsStartupAndGivesEverythingBack) {
  // With after=2 the fault hits a later registration, and start-up fails with the host's code: the
  // instance is gone, and every suite, access hold and string has been given back.
  host.FailCall("AI Notifier Suite", 0, kRefused, /*after=*/2, /*times=*/1);
  EXPECT_EQ(host.Startup(), kRefused);
  EXPECT_EQ(host.Instance(), nullptr);
  EXPECT_EQ(host.TotalHeld(), 0);
  EXPECT_EQ(host.AccessHolds(), 0);
  EXPECT_EQ(host.LiveStrings(), 0);
}

// A host string that cannot be made while the About entry is installed is one more way for the entry
// not to be there: start-up goes on to the notifiers and answers what the second registration answers,
// the helper's suite goes back, no string is left, and script commands work afterwards.
TEST_F(ShellStartup, AStringFailureDuringTheAboutEntryOnlyLeavesTheEntryOut) {
  // slot picks which string operation fails; secondNotifierRefused adds a notifier fault; startup
  // is the answer expected from start-up.
  struct StringFault {
    const char* what;
    int slot;
    bool secondNotifierRefused;
    HostError startup;
  };
  const StringFault faults[] = {
      {"parent entry text", 6 /* AssignString */, false, 0},
      {"own entry text", 0 /* NewStringFromText */, false, 0},
      {"own entry text, then the second notifier refused", 0, true, kRefused},
  };
  for (const StringFault& fault : faults) {
    SCOPED_TRACE(fault.what);
    sim::Host fresh;
    ASSERT_TRUE(fresh.Load()) << fresh.LoadError();
    const ArtHandle art = fresh.document().AddArt({"art", 1, nullptr, false, 0, sim::StyleValue{}});
    fresh.FailCall("AI Unicode String Suite", fault.slot, kRefused, 0, 1);
    // This uses the same after=2 as the failing start-up test above, so in that row start-up
    // answers with the notifier's code rather than the string's.
    if (fault.secondNotifierRefused) fresh.FailCall("AI Notifier Suite", 0, kRefused, 2, 1);

    EXPECT_EQ(fresh.Startup(), fault.startup);
    EXPECT_EQ(CountCalls(fresh, "RegisterNotifier"), 3) << "both of the plug-in's notifiers were asked for";
    for (const sim::MenuEntryInfo& entry : fresh.MenuEntries()) {
      EXPECT_NE(entry.text, "Selvane...");
    }
    EXPECT_EQ(fresh.LiveStrings(), 0);
    fresh.ClearFaults();
    // A failed start-up leaves no instance to exercise, so the row only checks that everything was
    // given back.
    if (fault.startup != 0) {
      EXPECT_EQ(fresh.Instance(), nullptr);
      EXPECT_EQ(fresh.TotalHeld(), 0);
      EXPECT_EQ(fresh.AccessHolds(), 0);
      continue;
    }
    ASSERT_NE(fresh.Instance(), nullptr);
    EXPECT_EQ(fresh.Held("AI Menu Suite"), 1) << "only the import table's acquisition is left";
    EXPECT_EQ(fresh.Notifiers().size(), 3u);

    // Script commands, and edits to the art, work on an instance that started without its About
    // entry.
    EXPECT_EQ(fresh.Script("getArtType", art, "").output, "1");
    EXPECT_EQ(fresh.Script("addFill", art, "").code, 0);
    EXPECT_EQ(fresh.document().StyleOf(art).paints.size(), 1u) << "editing works";

    EXPECT_EQ(fresh.ApplicationShutdown(), 0);
    EXPECT_EQ(fresh.AccessHolds(), 0) << "the shutdown notifier is registered and answered";
    EXPECT_EQ(fresh.Shutdown(), 0);
    EXPECT_EQ(fresh.TotalHeld(), 0);
    EXPECT_EQ(fresh.LiveStrings(), 0);
  }
}

using ShellNotifications = test_support::StartedHostTest;

// A second shutdown notification does nothing more: DropPluginAccess runs exactly once, succeeds,
// and the hold is never given back twice.
TEST_F(ShellNotifications, ShutdownNotificationGivesTheHoldBackOnce) {
  EXPECT_EQ(host.ApplicationShutdown(), 0);
  EXPECT_EQ(host.AccessHolds(), 0);
  EXPECT_EQ(host.ApplicationShutdown(), 0);
  EXPECT_EQ(host.AccessHolds(), 0);
  const auto drops = test_support::CallsOf(host, "DropPluginAccess");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].result, 0);
}

TEST_F(ShellNotifications, OtherNotificationsLeaveTheHoldAlone) {
  EXPECT_EQ(host.ApplicationStarted(), 0);
  EXPECT_EQ(host.NotifyType("AI CSXS PlugPlug Setup Complete"), 0);
  EXPECT_EQ(host.Notify(nullptr, "AI Application Shutdown Notifier"), 0) << "not the registered handle";
  EXPECT_EQ(host.AccessHolds(), 1);
  EXPECT_EQ(CountCalls(host, "DropPluginAccess"), 0);
  // None of these notifications leaves the host's context depth above 0.
  EXPECT_EQ(host.ContextDepth(), 0);
}

}  // namespace
