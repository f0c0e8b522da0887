// Which failures reach the reporter, the repeat window, and the reporter's borrowed user suite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/error.h"
#include "frame/reporting.h"
#include "frame/suites.h"
#include "shell/norvelle_plugin.h"
#include "sim/host.h"
#include "support/in_process_suites.h"
#include "support/plugin_inspector.h"
#include "support/started_host.h"

namespace {

TEST(FrameSilentErrors, AreExactlyTheListedCodes) {
  // 361 is silent while 360 and 362 are reported, so the list is matched exactly, not as a range.
  const HostError silent[] = {0x464D543F, 0x52465345, 0x41465452, 0x56414C44, 0x4D4F4F54, 0x54525348,
                              0x4348454B, 0x43484954, 0x544C544B, 0x70466C73, 0x53214664, 0x21416371,
                              0x64735250, 0x736B7045, 0x444F4E45, 0x53544F50, 361};
  for (const HostError code : silent) {
    EXPECT_TRUE(IsSilentError(code)) << std::hex << code;
  }
  const HostError reported[] = {
      0, kOutOfMemory, kCannotComplete, kUnhandledMessage, 0x504F5453 /* 'STOP' byte-reversed */, 360, 362,
      -1};
  for (const HostError code : reported) {
    EXPECT_FALSE(IsSilentError(code)) << std::hex << code;
  }
}

TEST(FrameHostErrorException, CarriesItsCodeThroughCopiesAndThrowIfError) {
  const ai::Error error(kOutOfMemory);
  const ai::Error copy(error);
  EXPECT_EQ(error.Code(), kOutOfMemory);
  EXPECT_EQ(copy.Code(), kOutOfMemory);
  // Zero throws nothing; any other value, here -7, throws an error carrying that value.
  EXPECT_NO_THROW(ThrowIfError(0));
  try {
    ThrowIfError(-7);
    FAIL() << "no exception";
  } catch (const ai::Error& thrown) {
    EXPECT_EQ(thrown.Code(), -7);
  }
}

// ---- The repeat window, on a plug-in object inside the test with a clock the test sets.

int64_t gNow = 0;
// Counts clock reads, so a test can show a path never asked for the time.
int gClockReads = 0;
int64_t TestClock() {
  ++gClockReads;
  return gNow;
}

// No suites are held, so every report that passes the filters borrows "AI User Suite" from the host:
// one acquisition per report.
class FrameRepeatWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Gives the reporter a basic table to borrow the user suite through, and a clock the test
    // controls, starting at 1000.
    gBasic = sim::HostBasicTable();
    SetCalendarClock(TestClock);
    gNow = 1000;
    gClockReads = 0;
  }
  void TearDown() override {
    // Restores the default clock and drops the table so later tests do not inherit them.
    SetCalendarClock(nullptr);
    gBasic = nullptr;
  }

  int Reports() const { return test_support::CountCalls(host, "AcquireHostSuite"); }
  // Sets the clock first, then delivers one failure with fixed message names.
  void Fail(HostError code, int64_t at) {
    gNow = at;
    plugin.OnMessageFailure(code, "AI Menu", "AI Go", nullptr);
  }

  sim::Host host;
  // A plug-in without a host reference; reporting needs only gBasic.
  NorvellePlugin plugin{nullptr};
};

struct Failure {
  HostError code;
  int64_t at;
  bool reported;
};

// Trace: reports at 1000, 1005 (five seconds on), 1006 for each code, and 1011; 1003 comes before
// 1006, counts as inside the window and is held back, so there are five reports.
TEST_F(FrameRepeatWindow, SameCodeIsReportedOncePerFiveSecondsAndAnyOtherCodeResetsIt) {
  const std::vector<Failure> sequence = {
      {0x41414141, 1000, true},   // first
      {0x41414141, 1000, false},  // same second
      {0x41414141, 1004, false},  // still inside the window
      {0x41414141, 1005, true},   // exactly five seconds later: reported, window restarts
      {0x42424242, 1006, true},   // another code
      {0x41414141, 1006, true},   // only the last code is remembered
      {0x41414141, 1003, false},  // the clock went back: inside the window
      {0x41414141, 1011, true},
  };
  int expected = 0;
  for (const Failure& failure : sequence) {
    Fail(failure.code, failure.at);
    expected += failure.reported ? 1 : 0;
    EXPECT_EQ(Reports(), expected) << std::hex << failure.code << " at " << std::dec << failure.at;
  }
  EXPECT_EQ(host.state().TotalHeld(), 0) << "every borrowed user suite was given back";
  EXPECT_EQ(gUser, nullptr);
}

TEST_F(FrameRepeatWindow, WithoutSuppressionEveryRepeatIsReported) {
  // A zero window turns suppression off, so three identical failures at the same moment give three
  // reports.
  PluginInspector::SuppressRepeats(plugin) = 0;
  for (int i = 0; i < 3; ++i) {
    Fail(0x41414141, 1000);
  }
  EXPECT_EQ(Reports(), 3);
}

TEST_F(FrameRepeatWindow, SilentCodesTakeNoTimeAndLeaveTheWindowAlone) {
  Fail(0x41414141, 1000);
  // Resets the clock-read count after the first report, so only reads by the silent codes would
  // show.
  gClockReads = 0;
  for (const HostError silent : {kCachesPurged, 0x53544F50, 361}) {
    Fail(silent, 1001);
  }
  EXPECT_EQ(gClockReads, 0);
  EXPECT_EQ(PluginInspector::LastReportedCode(plugin), 0x41414141);
  // The silent codes leave the last reported code and time untouched.
  EXPECT_EQ(PluginInspector::LastReportTime(plugin), 1000);
  EXPECT_EQ(Reports(), 1);
  Fail(0x41414141, 1002);
  // 1002 is two seconds after 1000 with the same code, so it is still suppressed.
  EXPECT_EQ(Reports(), 1) << "the silent codes did not reset the window";
}

// ---- ReportHostError on its own.

TEST(FrameReportHostError, WithoutABasicTableDoesNothing) {
  sim::Host host;
  // No basic table means no way to borrow the user suite, so the report makes no call.
  gBasic = nullptr;
  ReportHostError(nullptr, 0x41414141);
  EXPECT_TRUE(host.log().Calls().empty());
  EXPECT_EQ(gUser, nullptr);
}

TEST(FrameReportHostError, ARefusedUserSuiteEndsTheReportQuietly) {
  sim::Host host;
  host.faults().RefuseSuite("AI User Suite", 0x4D495353);
  gBasic = sim::HostBasicTable();
  ReportHostError(nullptr, 0x41414141);
  EXPECT_EQ(test_support::SuitesPassedTo(host, "AcquireHostSuite"),
            std::vector<std::string>{"AI User Suite"});
  // Nothing was acquired, so nothing is released, and gUser stays null.
  EXPECT_EQ(test_support::CountCalls(host, "ReleaseHostSuite"), 0);
  EXPECT_EQ(gUser, nullptr);
  // Clears the table so later tests do not report through this host.
  gBasic = nullptr;
}

TEST(FrameReportHostError, UsesTheHeldUserSuiteWithoutBorrowingIt) {
  sim::Host host;
  test_support::InProcessSuites suites;
  ASSERT_EQ(suites.Error(), 0);
  host.log().Clear();
  // With the user suite already held, neither report calls the host; the second code is silent
  // anyway.
  ReportHostError(nullptr, 0x41414141);
  ReportHostError(nullptr, kCachesPurged);
  EXPECT_TRUE(host.log().Calls().empty());
  EXPECT_NE(gUser, nullptr);
}

// ---- Through the real module: a failure without an instance is still reported.

TEST(FrameReportWithoutInstance, FailedStartupBorrowsAndReturnsTheUserSuite) {
  sim::Host host;
  ASSERT_TRUE(host.Load()) << host.LoadError();
  // Refusing a suite late in the import list makes start-up fail after many acquisitions.
  host.faults().RefuseSuite("AI Art Suite", 0x4D495353);
  EXPECT_EQ(host.Startup(), 0x4D495353);
  const auto acquired = test_support::SuitesPassedTo(host, "AcquireHostSuite");
  const auto released = test_support::SuitesPassedTo(host, "ReleaseHostSuite");
  ASSERT_FALSE(acquired.empty());
  ASSERT_FALSE(released.empty());
  // The last acquisition and the last release are the reporter's borrowed user suite, taken after
  // the failure.
  EXPECT_EQ(acquired.back(), "AI User Suite");
  EXPECT_EQ(released.back(), "AI User Suite");
  EXPECT_EQ(host.state().TotalHeld(), 0);
  EXPECT_TRUE(host.state().Alerts().empty()) << "the plug-in has no texts for its codes";
}

}  // namespace
