// Start-up, shut-down, unload and reload of the real module, seen from the simulated host.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "sim/document.h"
#include "sim/host.h"
#include "support/started_host.h"

namespace {

using Names = std::vector<std::string>;
using test_support::CountCalls;
using test_support::SuitesPassedTo;

// Every suite the plug-in imports, in the order it must ask for them.
const Names kImports = {
    "SP Access Suite",
    "SP Plug-ins Suite",
    "AI Notifier Suite",
    "AI Context Suite",
    "AI User Suite",
    "AI File Path Suite",
    "AI Folders Suite",
    "AI Menu Suite",
    "AI Unicode String Suite",
    "SP Blocks Suite",
    "AI Filter Suite",
    "AI Live Effect Suite",
    "AI MdMemory Suite",
    "AI Dictionary Suite",
    "AI Matching Art Suite",
    "AI Path Suite",
    "AI Real Math Suite",
    "AI Art Suite",
    "AI String Format Utils Suite",
    "AI Art Style Suite",
    "AI Art Style Parser Suite",
    "AI Document Suite",
};

// Returns the first count names, clamped to the list size: FirstOf(kImports, 4) gives four names,
// a count of 30 gives all 22.
Names FirstOf(const Names& names, size_t count) {
  return Names(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(std::min(count, names.size())));
}

// Code used both for refused suites and for refused calls.
constexpr HostError kMissing = 0x4D495353;  // 'MISS'

// Finds the menu entry whose text is "Selvane..."; nullptr when none exists, which callers assert
// against.
MenuEntryHandle AboutEntry(const sim::Host& host) {
  for (const sim::MenuEntryInfo& entry : host.state().MenuEntries()) {
    if (entry.text == "Selvane...") {
      return entry.handle;
    }
  }
  return nullptr;
}

#ifndef _WIN32
// Scans each line of the process's own mapping list for the path; the file is mapped exactly when
// some line contains it.
bool ModuleMapped(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(path) != std::string::npos) {
      return true;
    }
  }
  return false;
}
#endif

using FrameLifecycle = test_support::LoadedHostTest;

TEST_F(FrameLifecycle, StartupAcquiresBothTablesInOrderThenNamesItselfAndTakesOneHold) {
  // Start-up must return 0 here; every later check assumes a live instance.
  ASSERT_EQ(host.Startup(), 0);
  const Names acquired = SuitesPassedTo(host, "AcquireHostSuite");
  // Only a prefix is compared, so acquisitions made after the 22 imports are allowed as long as
  // they are given back; TotalHeld of 22 checks that.
  EXPECT_EQ(FirstOf(acquired, kImports.size()), kImports);
  EXPECT_EQ(host.state().TotalHeld(), 22) << "only the import tables stay held after start-up";
  EXPECT_EQ(host.state().PluginName(), "Selvane");
  ASSERT_FALSE(host.state().Notifiers().empty());
  EXPECT_EQ(host.state().Notifiers()[0].name, "Selvane App Started Notifier");
  EXPECT_EQ(host.state().Notifiers()[0].type, "AI Application Started Notifier");
  // One host hold call, and the host records one hold.
  EXPECT_EQ(CountCalls(host, "HoldPluginAccess"), 1);
  EXPECT_EQ(host.state().AccessHolds(), 1);
  EXPECT_NE(host.Instance(), nullptr);
}

TEST_F(FrameLifecycle, ShutdownReleasesEverySuiteOnceInAcquisitionOrderAndDestroysTheInstance) {
  ASSERT_EQ(host.Startup(), 0);
  host.log().Clear();
  EXPECT_EQ(host.Shutdown(), 0);
  // Releases come back in the same order as the acquisitions, each import once.
  EXPECT_EQ(SuitesPassedTo(host, "ReleaseHostSuite"), kImports);
  EXPECT_EQ(host.state().TotalHeld(), 0);
  EXPECT_EQ(host.Instance(), nullptr);
  EXPECT_EQ(CountCalls(host, "DropPluginAccess"), 0) << "the hold belongs to the shutdown notification";

  // A second shutdown finds no instance and must make no host call at all.
  host.log().Clear();
  EXPECT_EQ(host.Shutdown(), 0) << "no instance left";
  EXPECT_TRUE(host.log().Calls().empty());
}

// Missing suites at positions 0, 4, 14 and 21 of kImports.
TEST(FrameLifecycleFailure, StartupFailsForAMissingSuiteAndGivesBackExactlyTheEarlierOnes) {
  for (const char* missing :
       {"SP Access Suite", "AI User Suite", "AI Matching Art Suite", "AI Document Suite"}) {
    SCOPED_TRACE(missing);
    sim::Host fresh;
    ASSERT_TRUE(fresh.Load()) << fresh.LoadError();
    fresh.faults().RefuseSuite(missing, kMissing);
    EXPECT_EQ(fresh.Startup(), kMissing);

    // Position of the refused suite, e.g. 14 for "AI Matching Art Suite".
    const size_t failing =
        static_cast<size_t>(std::find(kImports.begin(), kImports.end(), missing) - kImports.begin());
    // Refusing the user suite also refuses the reporter's borrow of it.
    const bool reporterRefused = std::string(missing) == "AI User Suite";
    // The failure is reported without an instance: the reporter borrows the user suite for the report.
    Names asked = FirstOf(kImports, failing + 1);
    // Worked for index 14: asked is the first 15 imports, then the user suite; given is the first
    // 14, then the user suite again.
    asked.push_back("AI User Suite");
    Names given = FirstOf(kImports, failing);
    // For "AI User Suite" at index 4 the reporter's second request is refused too, so nothing
    // extra is given back: asked has 6 names, given 4.
    if (!reporterRefused) {
      given.push_back("AI User Suite");
    }
    EXPECT_EQ(SuitesPassedTo(fresh, "AcquireHostSuite"), asked);
    EXPECT_EQ(SuitesPassedTo(fresh, "ReleaseHostSuite"), given);
    // After the failure nothing stays held, and no instance, name or access hold is left behind.
    EXPECT_EQ(fresh.state().TotalHeld(), 0);
    EXPECT_EQ(fresh.Instance(), nullptr);
    EXPECT_EQ(fresh.state().PluginName(), "");
    EXPECT_EQ(fresh.state().AccessHolds(), 0);
  }
}

TEST_F(FrameLifecycle, StartupFailingAfterTheSuitesGivesThemBack) {
  // Fails after all suites were acquired, so the test checks they are all released and no notifier
  // or hold is left.
  host.faults().FailCall(host_calls::SetHostPluginName, kMissing);  // the host refuses the plug-in's name
  EXPECT_EQ(host.Startup(), kMissing);
  EXPECT_EQ(host.Instance(), nullptr);
  EXPECT_EQ(host.state().TotalHeld(), 0);
  EXPECT_EQ(host.state().AccessHolds(), 0);
  EXPECT_TRUE(host.state().Notifiers().empty());
}

TEST_F(FrameLifecycle, WhileUnloadedMessagesAnswerZeroAndReachNothing) {
  // The instance is kept across an unload instead of being freed.
  host.SetFreeOnUnload(false);
  ASSERT_EQ(host.Startup(), 0);
  ASSERT_EQ(host.ApplicationStarted(), 0);
  void* const instance = host.Instance();
  const MenuEntryHandle about = AboutEntry(host);
  ASSERT_NE(about, nullptr);

  host.log().Clear();
  ASSERT_EQ(host.Unload(), 0);
  EXPECT_EQ(SuitesPassedTo(host, "ReleaseHostSuite"), kImports);
  EXPECT_EQ(host.state().TotalHeld(), 0);
  // The unload releases every import but leaves the instance at the same address.
  EXPECT_EQ(host.Instance(), instance);

  host.log().Clear();
  EXPECT_EQ(host.ChooseMenu(about), 0);
  EXPECT_EQ(host.ApplicationStarted(), 0);
  EXPECT_EQ(host.ApplicationShutdown(), 0);
  EXPECT_EQ(host.Send("SP Access", "Unload"), 0);
  EXPECT_EQ(host.Send("SP Cache", "Plug-in Purge"), 0);
  // While unloaded, every message answers 0 without a single host call or alert.
  EXPECT_TRUE(host.log().Calls().empty());
  EXPECT_TRUE(host.state().Alerts().empty());
  // The hold taken at start-up is still there, since only the shutdown notification drops it.
  EXPECT_EQ(host.state().AccessHolds(), 1) << "the shutdown notification was not delivered while unloaded";

  ASSERT_EQ(host.Reload(), 0);
  EXPECT_EQ(SuitesPassedTo(host, "AcquireHostSuite"), kImports);
  EXPECT_EQ(host.state().TotalHeld(), 22);
  // A reload only reacquires the suites; naming, notifier registration and the access hold are not
  // repeated.
  EXPECT_EQ(CountCalls(host, "SetHostPluginName"), 0);
  EXPECT_EQ(CountCalls(host, "RegisterNotifier"), 0);
  EXPECT_EQ(CountCalls(host, "HoldPluginAccess"), 0);
  EXPECT_EQ(host.ChooseMenu(about), 0);
  EXPECT_EQ(host.state().Alerts().size(), 1u) << "dispatching again after the reload";
}

TEST_F(FrameLifecycle, ShutdownAfterUnloadOnlyDestroysTheInstance) {
  host.SetFreeOnUnload(false);
  ASSERT_EQ(host.Startup(), 0);
  ASSERT_EQ(host.Unload(), 0);
  host.log().Clear();
  EXPECT_EQ(host.Shutdown(), 0);
  // Nothing is held after the unload, so shutdown makes no host call, but it still destroys the
  // instance.
  EXPECT_TRUE(host.log().Calls().empty());
  EXPECT_EQ(host.Instance(), nullptr);
}

TEST_F(FrameLifecycle, FailedReloadLeavesTheInstanceDormantUntilAReloadSucceeds) {
  host.SetFreeOnUnload(false);
  ASSERT_EQ(host.Startup(), 0);
  ASSERT_EQ(host.Unload(), 0);
  host.faults().RefuseSuite("AI Art Suite", kMissing);
  EXPECT_EQ(host.Reload(), kMissing);
  // A reload that fails part-way gives back whatever it acquired, yet keeps the instance.
  EXPECT_EQ(host.state().TotalHeld(), 0);
  ASSERT_NE(host.Instance(), nullptr);

  host.log().Clear();
  EXPECT_EQ(host.ApplicationStarted(), 0);
  // The dormant instance answers 0 without entering the host context.
  EXPECT_EQ(CountCalls(host, "EnterHostContext"), 0);

  // Setting the refusal code to 0 lets the next reload succeed.
  host.faults().RefuseSuite("AI Art Suite", 0);
  EXPECT_EQ(host.Reload(), 0);
  EXPECT_EQ(host.state().TotalHeld(), 22);
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.state().TotalHeld(), 0);
}

TEST_F(FrameLifecycle, AFailedReleaseStopsTheWalkAndLeavesTheRestHeld) {
  ASSERT_EQ(host.Startup(), 0);
  host.log().Clear();
  // The first three releases succeed and the fourth fails.
  host.faults().FailCall(host_calls::ReleaseHostSuite, kMissing, /*after=*/3, /*times=*/1);
  EXPECT_EQ(host.Shutdown(), 0);
  // Four names reached the host: three released, then the failed one, after which the walk stops;
  // 22 - 3 = 19 remain held.
  EXPECT_EQ(SuitesPassedTo(host, "ReleaseHostSuite"), FirstOf(kImports, 4));
  EXPECT_EQ(host.state().TotalHeld(), 22 - 3);
}

// The module file really leaves the process between unload and reload; the instance the host kept
// must come back with every field: its plug-in reference (the context is entered for it), the
// About entry, the clipboard, the shutdown notifier and the access hold.
TEST_F(FrameLifecycle, RealUnloadAndReloadKeepTheInstanceAndItsFields) {
  ASSERT_EQ(host.Startup(), 0);
  ASSERT_EQ(host.ApplicationStarted(), 0);
  sim::Document& document = host.document();
  sim::ArtDescription source;
  source.name = "source";
  source.style.paints = {sim::MakeFill(sim::Colour(5, 0.25f, 0.5f, 0.75f)),
                         sim::MakeStroke(sim::NoColour(), 2.0f)};
  source.style.contents = 1;
  const ArtHandle from = document.AddArt(source);
  sim::ArtDescription target;
  target.name = "target";
  const ArtHandle to = document.AddArt(target);
  // The copy made before the unload is what the paste after the reload must reproduce.
  ASSERT_EQ(host.Script("copyStyle", from, "").code, 0);
  void* const instance = host.Instance();
  const MenuEntryHandle about = AboutEntry(host);
  ASSERT_NE(about, nullptr);

  ASSERT_EQ(host.Unload(), 0);
  EXPECT_FALSE(host.IsLoaded());
#ifndef _WIN32
  // Windows has no /proc/self/maps; windows_module_unload_test asks the loader there instead.
  EXPECT_FALSE(ModuleMapped(sim::DefaultModulePath())) << "the module file is still mapped";
#endif

  host.log().Clear();
  ASSERT_EQ(host.Reload(), 0);
  EXPECT_TRUE(host.IsLoaded());
  EXPECT_EQ(host.Instance(), instance);
  // The reload reacquires all 22 imports into the same instance.
  EXPECT_EQ(host.state().TotalHeld(), 22);

  EXPECT_EQ(host.ApplicationStarted(), 0);
  // The started notification entered the context one level deep and left it again.
  EXPECT_EQ(host.state().MaxContextDepth(), 1);
  EXPECT_EQ(host.state().ContextDepth(), 0);
  for (const sim::HostCall& call : test_support::CallsOf(host, "EnterHostContext")) {
    EXPECT_EQ(call.result, 0) << call.args;
  }

  EXPECT_EQ(host.ChooseMenu(about), 0);
  EXPECT_EQ(host.state().Alerts().size(), 1u);

  EXPECT_EQ(host.Script("pasteStyle", to, "").code, 0);
  // The pasted paints and contents match the source, proving the clipboard survived the unload.
  EXPECT_EQ(document.StyleOf(to).paints, source.style.paints);
  EXPECT_EQ(document.StyleOf(to).contents, 1);

  EXPECT_EQ(host.ApplicationShutdown(), 0);
  EXPECT_EQ(host.state().AccessHolds(), 0);
  // The shutdown notification drops the single access hold exactly once.
  EXPECT_EQ(CountCalls(host, "DropPluginAccess"), 1);

  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.state().TotalHeld(), 0);
  // The final shutdown releases the clipboard's parser and every host string.
  EXPECT_EQ(document.LiveParsers(), 0);
  EXPECT_EQ(host.state().LiveStrings(), 0);
}

}  // namespace
