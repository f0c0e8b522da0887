// The basic table and what the host keeps about calls: which suites it serves, refusals, counts of
// holds, injected failures and the call log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/host.h"
#include "support/acquired_suite.h"

namespace {

using test_support::AcquiredSuite;

// Shortcut to the host's basic table, the same entry point the module uses; each test builds a
// sim::Host first, and every call made through this table shows up in that host's state, faults
// and log.
const BasicTable& Basic() { return *sim::HostBasicTable(); }

// Lists 22 name and version pairs; the first test expects TotalHeld and Acquisitions to reach
// exactly 22, so adding or removing a row means changing those counts too.
const struct {
  const char* name;
  int32_t version;
} kModuleSuites[] = {
    {kAccessSuiteName, kAccessSuiteVersion},
    {kPluginsSuiteName, kPluginsSuiteVersion},
    {kNotifierSuiteName, kNotifierSuiteVersion},
    {kContextSuiteName, kContextSuiteVersion},
    {kUserSuiteName, kUserSuiteVersion},
    {kFilePathSuiteName, kFilePathSuiteVersion},
    {kFoldersSuiteName, kFoldersSuiteVersion},
    {kMenuSuiteName, kMenuSuiteVersion},
    {kUnicodeStringSuiteName, kUnicodeStringSuiteVersion},
    {kBlocksSuiteName, kBlocksSuiteVersion},
    {kFilterSuiteName, kFilterSuiteVersion},
    {kLiveEffectSuiteName, kLiveEffectSuiteVersion},
    {kMdMemorySuiteName, kMdMemorySuiteVersion},
    {kDictionarySuiteName, kDictionarySuiteVersion},
    {kMatchingArtSuiteName, kMatchingArtSuiteVersion},
    {kPathSuiteName, kPathSuiteVersion},
    {kRealMathSuiteName, kRealMathSuiteVersion},
    {kArtSuiteName, kArtSuiteVersion},
    {kStringFormatUtilsSuiteName, kStringFormatUtilsSuiteVersion},
    {kArtStyleSuiteName, kArtStyleSuiteVersion},
    {kArtStyleParserSuiteName, kArtStyleParserSuiteVersion},
    {kDocumentSuiteName, kDocumentSuiteVersion},
};

// Acquires every listed suite once, checks each is served with a non-null table, then releases
// them all and checks the holds balance to zero.
TEST(SimhostSuiteTableTest, EverySuiteTheModuleAsksForIsServedAndBalances) {
  sim::Host host;
  for (const auto& suite : kModuleSuites) {
    const void* table = nullptr;
    EXPECT_EQ(Basic().AcquireHostSuite(suite.name, suite.version, &table), 0) << suite.name;
    EXPECT_NE(table, nullptr) << suite.name;
    // Held counts holds for a single name, so every row reading 1 also shows that no two rows name
    // the same suite.
    EXPECT_EQ(host.state().Held(suite.name), 1) << suite.name;
  }
  EXPECT_EQ(host.state().TotalHeld(), 22);
  for (const auto& suite : kModuleSuites) EXPECT_EQ(Basic().ReleaseHostSuite(suite.name, suite.version), 0);
  EXPECT_EQ(host.state().TotalHeld(), 0);
  // Acquisitions and Releases are running totals that do not drop when holds are given back,
  // unlike TotalHeld, which returns to 0 here.
  EXPECT_EQ(host.state().Acquisitions(), 22);
  EXPECT_EQ(host.state().Releases(), 22);
}

TEST(SimhostSuiteTableTest, HoldsAreCountedPerSuiteAndAReleaseWithoutAHoldFails) {
  sim::Host host;
  const void* table = nullptr;
  ASSERT_EQ(Basic().AcquireHostSuite(kUserSuiteName, kUserSuiteVersion, &table), 0);
  ASSERT_EQ(Basic().AcquireHostSuite(kUserSuiteName, kUserSuiteVersion, &table), 0);
  ASSERT_EQ(Basic().AcquireHostSuite(kMenuSuiteName, kMenuSuiteVersion, &table), 0);
  // Two acquisitions of the same suite stack rather than replace each other: User is held 2 times,
  // and with Menu the total is 2 + 1 = 3.
  EXPECT_EQ(host.state().Held(kUserSuiteName), 2);
  EXPECT_EQ(host.state().TotalHeld(), 3);
  EXPECT_EQ(Basic().ReleaseHostSuite(kUserSuiteName, kUserSuiteVersion), 0);
  EXPECT_EQ(host.state().Held(kUserSuiteName), 1);

  // Access was never acquired, so this release gets the specific code kSuiteNotHeld; the three
  // failures below are only checked to be non-zero.
  EXPECT_EQ(Basic().ReleaseHostSuite(kAccessSuiteName, kAccessSuiteVersion), sim::kSuiteNotHeld);
  // User is still held once here, yet a release with the wrong version fails, so a release must
  // match the version as well as the name.
  EXPECT_NE(Basic().ReleaseHostSuite(kUserSuiteName, kUserSuiteVersion + 1), 0);
  EXPECT_NE(Basic().ReleaseHostSuite("No Such Suite", 1), 0);
  EXPECT_NE(Basic().ReleaseHostSuite(nullptr, 1), 0);
  // None of the four failed releases counts: Releases stays at the single good one, and TotalHeld
  // is User 1 plus Menu 1.
  EXPECT_EQ(host.state().Acquisitions(), 3);
  EXPECT_EQ(host.state().Releases(), 1);
  EXPECT_EQ(host.state().TotalHeld(), 2);
}

TEST(SimhostSuiteTableTest, UnknownSuitesAndVersionsAreNotFoundAndLeaveThePointerAlone) {
  sim::Host host;
  // Any non-null address works as a marker here, because none of the failing acquisitions below
  // may write through the out-pointer.
  const void* const kUntouched = &host;
  const void* table = kUntouched;
  // A known name with the wrong version gets the same kSuiteNotFound as a name the host has never
  // heard of.
  EXPECT_EQ(Basic().AcquireHostSuite(kUserSuiteName, kUserSuiteVersion + 1, &table), sim::kSuiteNotFound);
  EXPECT_EQ(Basic().AcquireHostSuite("AI Nothing Suite", 1, &table), sim::kSuiteNotFound);
  // A null name and a null out-pointer are only checked to fail with some non-zero code.
  EXPECT_NE(Basic().AcquireHostSuite(nullptr, 1, &table), 0);
  EXPECT_NE(Basic().AcquireHostSuite(kUserSuiteName, kUserSuiteVersion, nullptr), 0);
  EXPECT_EQ(table, kUntouched);
  // Failed acquisitions are neither counted nor held.
  EXPECT_EQ(host.state().Acquisitions(), 0);
  EXPECT_EQ(host.state().TotalHeld(), 0);
}

TEST(SimhostSuiteTableTest, ARefusedSuiteFailsWithTheChosenCodeUntilLifted) {
  sim::Host host;
  // FourCharCode builds a HostError from four characters; the test only needs a code that is not
  // 0.
  const HostError kRefused = sim::FourCharCode("NOPE");
  // RefuseSuite arms a refusal for one suite name, and every acquisition of that name then answers
  // with the given code.
  host.faults().RefuseSuite(kMatchingArtSuiteName, kRefused);
  const void* table = nullptr;
  EXPECT_EQ(Basic().AcquireHostSuite(kMatchingArtSuiteName, kMatchingArtSuiteVersion, &table), kRefused);
  EXPECT_EQ(table, nullptr);
  // A refused acquisition leaves the out-pointer null and adds no hold.
  EXPECT_EQ(host.state().Held(kMatchingArtSuiteName), 0);
  EXPECT_EQ(Basic().AcquireHostSuite(kArtSuiteName, kArtSuiteVersion, &table), 0);  // others still served

  // Refusing with code 0 lifts the refusal for that suite.
  host.faults().RefuseSuite(kMatchingArtSuiteName, 0);
  EXPECT_EQ(Basic().AcquireHostSuite(kMatchingArtSuiteName, kMatchingArtSuiteVersion, &table), 0);

  host.faults().RefuseSuite(kUserSuiteName, kRefused);
  // Clear lifts the refusal armed just above, so User is served again without being refused with 0
  // first.
  host.faults().Clear();
  EXPECT_EQ(Basic().AcquireHostSuite(kUserSuiteName, kUserSuiteVersion, &table), 0);
}

TEST(SimhostSuiteTableTest, AWrapperHandsOutItsOwnTableOnlyForSuccessfulAcquisitions) {
  sim::Host host;
  const void* hostTable = nullptr;
  // Acquired before any wrapper is installed, so hostTable is the host's own table for Art; this
  // is the first of three holds on Art.
  ASSERT_EQ(Basic().AcquireHostSuite(kArtSuiteName, kArtSuiteVersion, &hostTable), 0);
  const int wrapped = 0;  // stands for a recorder's table
  std::vector<std::string> seen;
  // The wrapper receives the suite name, the version and the host's table, and whatever it returns
  // is what the caller gets; each call it receives is noted in seen.
  host.log().SetTableWrapper([&](const char* suite, int32_t version, const void* table) -> const void* {
    seen.push_back(std::string(suite) + " " + std::to_string(version));
    EXPECT_EQ(table, hostTable);
    return &wrapped;
  });

  const void* table = nullptr;
  EXPECT_EQ(Basic().AcquireHostSuite(kArtSuiteName, kArtSuiteVersion, &table), 0);
  // The caller gets the wrapper's table instead of the host's; this is the second hold on Art.
  EXPECT_EQ(table, &wrapped);
  // A refusal or an unknown suite never reaches the wrapper and leaves the pointer alone.
  host.faults().RefuseSuite(kArtSuiteName, sim::FourCharCode("NOPE"));
  table = nullptr;
  EXPECT_NE(Basic().AcquireHostSuite(kArtSuiteName, kArtSuiteVersion, &table), 0);
  EXPECT_NE(Basic().AcquireHostSuite("No Such Suite", 1, &table), 0);
  EXPECT_EQ(table, nullptr);
  host.faults().Clear();
  // seen holds exactly one entry, from the successful acquisition above, so the refused and the
  // unknown acquisitions never reached the wrapper.
  EXPECT_EQ(seen,
            std::vector<std::string>{std::string(kArtSuiteName) + " " + std::to_string(kArtSuiteVersion)});

  // Without a wrapper the host's own table is handed out again; holds count the same either way.
  host.log().SetTableWrapper(nullptr);
  EXPECT_EQ(Basic().AcquireHostSuite(kArtSuiteName, kArtSuiteVersion, &table), 0);
  EXPECT_EQ(table, hostTable);
  // Three holds: the first acquisition, the wrapped one and this unwrapped one, counted the same
  // whether or not a wrapper handed out the table.
  EXPECT_EQ(host.state().Held(kArtSuiteName), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Basic().ReleaseHostSuite(kArtSuiteName, kArtSuiteVersion), 0);
  EXPECT_EQ(host.state().TotalHeld(), 0);
}

// FailCall(site, code, after, times) lets the first `after` calls succeed and then fails the next
// `times`; -1 fails every call from then on and 0 fails none. For example, {2, 2} passes calls 0
// and 1, fails 2 and 3, and passes 4 and 5.
TEST(SimhostSuiteTableTest, InjectedFailuresSkipThenFailTheChosenNumberOfCalls) {
  const HostError kFault = sim::FourCharCode("FALT");
  const struct {
    int after;
    int times;
    std::vector<bool> fails;  // for six calls in a row
  } kCases[] = {
      {0, 1, {true, false, false, false, false, false}},
      {2, 2, {false, false, true, true, false, false}},
      {1, -1, {false, true, true, true, true, true}},
      {0, 0, {false, false, false, false, false, false}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("after " + std::to_string(c.after) + ", times " + std::to_string(c.times));
    // Each case builds its own host and suite holder; the holder is declared after the host, so it
    // is destroyed first and releases the suite while the host still exists.
    sim::Host host;
    AcquiredSuite<UnicodeStringSuite> strings{kUnicodeStringSuiteName, kUnicodeStringSuiteVersion};
    host.faults().FailCall(host_calls::NewStringFromText, kFault, c.after, c.times);
    for (std::size_t i = 0; i < c.fails.size(); ++i) {
      StringHandle s = nullptr;
      const HostError result = strings->NewStringFromText(&s, "x", 1, 0);
      EXPECT_EQ(result, c.fails[i] ? kFault : 0) << "call " << i;
      // A failed creation leaves the handle null, and a successful one always fills it.
      EXPECT_EQ(s == nullptr, c.fails[i]) << "call " << i;  // a failed call makes nothing
    }
    // No string is disposed of, so each successful call leaves one live string: the {2, 2} case
    // leaves 6 - 2 = 4.
    const auto expectedLive = static_cast<int>(std::count(c.fails.begin(), c.fails.end(), false));
    EXPECT_EQ(host.state().LiveStrings(), expectedLive);
  }
}

TEST(SimhostSuiteTableTest, InjectedFailuresHitOnlyTheirSlotAndAnswerCountSlotsWithTheCode) {
  sim::Host host;
  AcquiredSuite<UnicodeStringSuite> strings{kUnicodeStringSuiteName, kUnicodeStringSuiteVersion};
  // With no counts given, the fault applies from the first call and stays in force until Clear at
  // the end of the test.
  host.faults().FailCall(host_calls::CompareStringRanges, 77);
  // The basic table's own AcquireHostSuite slot can be failed too, here once; the strings suite
  // was acquired above, before this was armed, so it is unaffected.
  host.faults().FailCall(host_calls::AcquireHostSuite, sim::FourCharCode("BASE"), 0, 1);
  StringHandle a = host.state().MakeString("same");
  StringHandle b = host.state().MakeString("same");
  // The two strings are equal, but the injected code is returned in place of the host's own
  // answer.
  EXPECT_EQ(strings->CompareStringRanges(&a, 0, 4, &b, 0, 4), 77);
  StringHandle copy = nullptr;
  // Another slot of the same suite still works, so a fault hits only the slot it was armed on.
  EXPECT_EQ(strings->NewStringCopy(&copy, &a), 0);

  const void* table = nullptr;
  // The single armed failure is used up here: the out-pointer stays null and no hold is added.
  EXPECT_EQ(Basic().AcquireHostSuite(kUserSuiteName, kUserSuiteVersion, &table), sim::FourCharCode("BASE"));
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(host.state().Held(kUserSuiteName), 0);
  // With times set to 1, the next acquisition succeeds.
  EXPECT_EQ(Basic().AcquireHostSuite(kUserSuiteName, kUserSuiteVersion, &table), 0);

  host.faults().Clear();
  EXPECT_EQ(strings->CompareStringRanges(&a, 0, 4, &b, 0, 4), 0);
}

TEST(SimhostSuiteTableTest, TheCallLogNamesHandlesByKindAndNumberAndRecordsResults) {
  sim::Host host;
  AcquiredSuite<UnicodeStringSuite> strings{kUnicodeStringSuiteName, kUnicodeStringSuiteVersion};
  // Clears the log after the strings suite was acquired, so the log below holds only the three
  // string calls.
  host.log().Clear();
  StringHandle first = nullptr;
  ASSERT_EQ(strings->NewStringFromText(&first, "ab", 2, 0), 0);
  StringHandle second = nullptr;
  ASSERT_EQ(strings->NewStringCopy(&second, &first), 0);
  host.faults().FailCall(host_calls::DisposeString, 9);
  strings->DisposeString(&second);

  const auto& calls = host.log().Calls();
  // The failed DisposeString is still logged, with its injected result 9.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].suite, kUnicodeStringSuiteName);
  EXPECT_EQ(calls[0].slot, host_calls::NewStringFromText.slot);
  EXPECT_EQ(calls[0].function, "NewStringFromText");
  EXPECT_EQ(calls[0].result, 0);
  EXPECT_NE(calls[0].args.find("\"ab\""), std::string::npos) << calls[0].args;
  // Arguments show inputs with their text in quotes and outputs after "->", and each handle is
  // named by its kind and number: the new string is str#1 and its copy str#2.
  EXPECT_NE(calls[0].args.find("-> str#1"), std::string::npos) << calls[0].args;
  EXPECT_NE(calls[1].args.find("str#1 \"ab\""), std::string::npos) << calls[1].args;
  EXPECT_NE(calls[1].args.find("-> str#2"), std::string::npos) << calls[1].args;
  EXPECT_EQ(calls[2].function, "DisposeString");
  EXPECT_EQ(calls[2].result, 9);
  // CallsTo filters entries by suite name; none of the logged calls match "basic".
  EXPECT_EQ(host.log().CallsTo("basic").size(), 0u);
  EXPECT_EQ(host.log().CallsTo(kUnicodeStringSuiteName).size(), 3u);
  // FormatCall renders one entry as a line that starts with the function name and its arguments.
  EXPECT_NE(sim::FormatCall(calls[2]).find("DisposeString(str#2"), std::string::npos)
      << sim::FormatCall(calls[2]);
}

TEST(SimhostSuiteTableTest, RecordingCanBeSwitchedOffAndIsCappedWhileTheTraceSeesEveryCall) {
  sim::Host host;
  AcquiredSuite<UnicodeStringSuite> strings{kUnicodeStringSuiteName, kUnicodeStringSuiteVersion};
  std::vector<std::string> traced;
  host.log().SetTrace([&](const sim::HostCall& call) { traced.push_back(call.function); });
  host.log().Clear();
  // Count is a running total that is only read as a difference, so its value before the test does
  // not matter.
  const uint64_t before = host.log().Count();
  // Strings made directly through the host state are not suite calls, and they add nothing to the
  // trace or the count.
  StringHandle a = host.state().MakeString("a");
  StringHandle b = host.state().MakeString("b");

  host.log().SetRecording(false);
  // With recording off nothing is logged, but the trace still sees all five calls.
  for (int i = 0; i < 5; ++i) strings->CompareStringRanges(&a, 0, 1, &b, 0, 1);
  EXPECT_TRUE(host.log().Calls().empty());
  EXPECT_EQ(traced.size(), 5u);

  host.log().SetRecording(true);
  host.log().SetCapacity(10);
  // 24 compares plus one append makes 25 calls into a capacity of 10, so the ring keeps the newest
  // 10: nine compares, then the append.
  for (int i = 0; i < 24; ++i) strings->CompareStringRanges(&a, 0, 1, &b, 0, 1);
  strings->AppendString(&a, &b);
  ASSERT_EQ(host.log().Calls().size(), 10u);
  EXPECT_EQ(host.log().Calls().front().function, "CompareStringRanges");
  EXPECT_EQ(host.log().Calls().back().function, "AppendString");
  // After this call the ring holds eight compares, the append and the copy; shrinking to 3 then
  // keeps the newest three, in order.
  strings->NewStringCopy(&b, &a);  // after reading, the ring goes on in order
  host.log().SetCapacity(3);
  ASSERT_EQ(host.log().Calls().size(), 3u);
  EXPECT_EQ(host.log().Calls()[0].function, "CompareStringRanges");
  EXPECT_EQ(host.log().Calls()[1].function, "AppendString");
  EXPECT_EQ(host.log().Calls()[2].function, "NewStringCopy");
  // 5 + 24 + 1 + 1 = 31 calls, each seen by the trace and counted whether or not it was recorded.
  EXPECT_EQ(traced.size(), 31u);
  EXPECT_EQ(host.log().Count() - before, 31u);

  host.log().SetTrace(nullptr);
  host.log().SetRecording(false);
  strings->AppendString(&a, &b);
  // Count goes up even with the trace removed and recording off.
  EXPECT_EQ(host.log().Count() - before, 32u);  // counted even when nobody listens
  EXPECT_EQ(traced.size(), 31u);
}

// Calls the first entry of a suite's unusedBeforeDisposeString slots, which the host does not
// serve; the death test expects the host to abort, naming the slot as slot 1.
void CallAnUnservedStringSlot() {
  sim::Host host;
  AcquiredSuite<UnicodeStringSuite> strings(kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
  strings->unusedBeforeDisposeString[0]();
}

TEST(SimhostSuiteTableDeathTest, AnUnservedSlotNamesItsSuiteAndSlotAndAborts) {
  // The "threadsafe" style makes gtest re-execute the test binary for the dying child rather than
  // fork the current process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The death message must name both the slot and the suite, with the suite name in quotes.
  EXPECT_DEATH(CallAnUnservedStringSlot(), "slot 1 of \"AI Unicode String Suite\"");
}

}  // namespace
