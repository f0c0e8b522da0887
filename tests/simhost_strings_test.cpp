// The host's Unicode string suite: what the module's string class relies on, and the refusals
// that keep a faulty module from crashing the host.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/host.h"
#include "support/acquired_suite.h"

namespace {

using test_support::AcquiredSuite;

// Make builds a string from UTF-8 bytes with encoding 0. It reports failure as a non-fatal
// expectation and returns whatever handle was written, null if none. Compare passes the addresses
// of its parameter copies because the suite takes StringHandle pointers.
class SimhostStringSuiteTest : public ::testing::Test {
 protected:
  StringHandle Make(const std::string& utf8) {
    StringHandle s = nullptr;
    EXPECT_EQ(strings->NewStringFromText(&s, utf8.data(), utf8.size(), 0), 0);
    return s;
  }
  int32_t Compare(StringHandle a, uint64_t position, uint64_t count, StringHandle b, uint64_t otherPosition,
                  uint64_t otherCount) {
    return strings->CompareStringRanges(&a, position, count, &b, otherPosition, otherCount);
  }

  sim::Host host;
  AcquiredSuite<UnicodeStringSuite> strings{kUnicodeStringSuiteName, kUnicodeStringSuiteVersion};
};

// A null handle acts as the empty string in every call. Copying it yields a new empty string,
// appending it changes nothing, it compares equal to an empty copy, and assigning it empties the
// target.
TEST_F(SimhostStringSuiteTest, NullHandleReadsAsTheEmptyString) {
  const StringHandle none = nullptr;
  StringHandle copy = nullptr;
  ASSERT_EQ(strings->NewStringCopy(&copy, &none), 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(host.state().TextOf(copy), "");

  StringHandle text = Make("abc");
  EXPECT_EQ(strings->AppendString(&text, &none), 0);
  EXPECT_EQ(host.state().TextOf(text), "abc");
  EXPECT_EQ(Compare(none, 0, 5, copy, 0, 5), 0);
  EXPECT_EQ(strings->AssignString(&text, &none), 0);
  EXPECT_EQ(host.state().TextOf(text), "");

  StringHandle stillNone = nullptr;
  EXPECT_EQ(strings->DisposeString(&stillNone), 0);
  // Disposing a null handle succeeds as a no-op. The two live strings are copy and text, neither
  // of which is disposed.
  EXPECT_EQ(host.state().LiveStrings(), 2);
}

TEST_F(SimhostStringSuiteTest, AppendAndAssignOnANullTargetMakeANewString) {
  using Change = HostError (*)(StringHandle*, const StringHandle*);
  const struct {
    const char* name;
    Change change;
  } kChanges[] = {{"AppendString", strings->AppendString}, {"AssignString", strings->AssignString}};
  for (const auto& change : kChanges) {
    SCOPED_TRACE(change.name);
    const StringHandle source = Make("abc");
    StringHandle target = nullptr;
    // With a null target, both calls create a new string rather than aliasing the source.
    ASSERT_EQ(change.change(&target, &source), 0);
    ASSERT_NE(target, nullptr);
    EXPECT_NE(target, source);
    EXPECT_EQ(host.state().TextOf(target), "abc");
    // Independent: changing the new string leaves the source alone.
    ASSERT_EQ(strings->AppendString(&target, &source), 0);
    EXPECT_EQ(host.state().TextOf(source), "abc");
    strings->DisposeString(&target);
    StringHandle done = source;
    strings->DisposeString(&done);
  }
  EXPECT_EQ(host.state().LiveStrings(), 0);
}

// With a non-null target, the handle stays the same and only its text changes. Appending a string
// to itself doubles it, so the suite must read the source before it changes the target.
TEST_F(SimhostStringSuiteTest, AppendAndAssignChangeAnExistingTargetInPlace) {
  StringHandle target = Make("pre");
  const StringHandle original = target;
  const StringHandle tail = Make("fix");
  ASSERT_EQ(strings->AppendString(&target, &tail), 0);
  EXPECT_EQ(target, original);
  EXPECT_EQ(host.state().TextOf(target), "prefix");
  ASSERT_EQ(strings->AppendString(&target, &target), 0);  // a string appended to itself
  EXPECT_EQ(host.state().TextOf(target), "prefixprefix");
  ASSERT_EQ(strings->AssignString(&target, &tail), 0);
  EXPECT_EQ(target, original);
  EXPECT_EQ(host.state().TextOf(target), "fix");
  // The two live strings are target and tail, neither disposed.
  EXPECT_EQ(host.state().LiveStrings(), 2);
}

TEST_F(SimhostStringSuiteTest, TextIsTakenByByteCountAndIllFormedUtf8BecomesReplacementCharacters) {
  const std::string kReplacement = "\xEF\xBF\xBD";
  const struct {
    std::string bytes;
    std::string text;
  } kCases[] = {
      {"plain", "plain"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\xC3", kReplacement},
      {"\xE2\x82"
       "A",
       kReplacement + "A"},                                                             // truncated sequence
      {"\xC0\xAF", kReplacement + kReplacement},                                        // overlong
      {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},                     // encoded surrogate
      {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},  // past U+10FFFF
      {"\xFF"
       "b\x80",
       kReplacement + "b" + kReplacement},
  };
  // Length comes from the byte count, so an embedded NUL is kept. Bytes that do not form valid
  // UTF-8 turn into replacement characters, as each case's expected text shows.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.bytes);
    // These strings are never disposed and remain live until the fixture's host goes away.
    EXPECT_EQ(host.state().TextOf(Make(c.bytes)), c.text);
  }
  // Only the given byte count is read.
  StringHandle prefix = nullptr;
  // A byte count of 2 stops reading after "ab" and ignores the rest of the buffer.
  ASSERT_EQ(strings->NewStringFromText(&prefix, "abcdef", 2, 0), 0);
  EXPECT_EQ(host.state().TextOf(prefix), "ab");
}

// Positions are in UTF-16 units. The four-byte character occupies units 1 and 2, so the range
// (1,2) matches it whole while (1,1) covers only half. Unit 3 is "b", and a count of 100 is
// clamped to the end of both strings.
TEST_F(SimhostStringSuiteTest, PositionsCountUtf16CodeUnits) {
  const StringHandle text = Make(
      "a\xF0\x9F\x98\x80"
      "b");  // a, surrogate pair, b: four units
  const StringHandle emoji = Make("\xF0\x9F\x98\x80");
  const StringHandle b = Make("b");
  EXPECT_EQ(Compare(text, 1, 2, emoji, 0, 2), 0);
  EXPECT_NE(Compare(text, 1, 1, emoji, 0, 2), 0);
  EXPECT_EQ(Compare(text, 3, 1, b, 0, 1), 0);
  EXPECT_EQ(Compare(text, 3, 100, b, 0, 100), 0);
}

// Ranges are clamped before comparing. A position past the end, or any position with count 0,
// gives an empty range. "po" clamps to two units and orders before "pre". "B" sorts before "a"
// because units are compared by value without case folding.
TEST_F(SimhostStringSuiteTest, CompareOrdersClampedRanges) {
  const uint64_t kAll = UINT64_MAX;
  const struct {
    const char* a;
    uint64_t position, count;
    const char* b;
    uint64_t otherPosition, otherCount;
    int sign;
  } kCases[] = {
      {"abc", 0, 3, "abc", 0, 3, 0}, {"abc", 0, 3, "abd", 0, 3, -1},     {"abd", 0, 3, "abc", 0, 3, 1},
      {"ab", 0, 2, "abc", 0, 3, -1}, {"pre", 0, 3, "prefix", 0, 3, 0},   {"po", 0, 3, "pre", 0, 3, -1},
      {"abc", 5, 10, "", 0, 0, 0},   {"abc", 1, kAll, "bc", 0, kAll, 0}, {"abc", kAll, kAll, "x", 1, 1, 0},
      {"B", 0, 1, "a", 0, 1, -1},    {"abc", 0, 0, "xyz", 0, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const int32_t order = Compare(Make(c.a), c.position, c.count, Make(c.b), c.otherPosition, c.otherCount);
    // (order > 0) - (order < 0) maps any magnitude to -1, 0 or 1, so only the sign is checked.
    EXPECT_EQ((order > 0) - (order < 0), c.sign) << "answered " << order;
  }
}

TEST_F(SimhostStringSuiteTest, LiveStringsCountWhatIsNotDisposedOf) {
  StringHandle first = Make("1");
  StringHandle second = Make("2");
  StringHandle copy = nullptr;
  ASSERT_EQ(strings->NewStringCopy(&copy, &first), 0);
  EXPECT_EQ(host.state().LiveStrings(), 3);
  EXPECT_EQ(strings->DisposeString(&first), 0);
  EXPECT_EQ(strings->DisposeString(&copy), 0);
  EXPECT_EQ(host.state().LiveStrings(), 1);
  // A successful dispose leaves first holding its old value. Since disposing a null handle
  // succeeds, this failure shows that a stale handle is detected.
  EXPECT_NE(strings->DisposeString(&first), 0);  // twice
  EXPECT_EQ(host.state().LiveStrings(), 1);
  strings->DisposeString(&second);
  EXPECT_EQ(host.state().LiveStrings(), 0);
}

// Each refused call writes no handle and creates no string.
TEST_F(SimhostStringSuiteTest, BadArgumentsAreRefused) {
  StringHandle out = nullptr;
  EXPECT_NE(strings->NewStringFromText(nullptr, "a", 1, 0), 0);
  EXPECT_NE(strings->NewStringFromText(&out, nullptr, 3, 0), 0);
  EXPECT_NE(strings->NewStringFromText(&out, "a", 1, 1), 0);  // only UTF-8 (0) is known
  EXPECT_EQ(out, nullptr);
  // Null text with zero bytes is accepted and yields an empty string.
  EXPECT_EQ(strings->NewStringFromText(&out, nullptr, 0, 0), 0);
  EXPECT_EQ(host.state().TextOf(out), "");

  const StringHandle text = Make("x");
  EXPECT_NE(strings->NewStringCopy(&out, nullptr), 0);
  EXPECT_NE(strings->AppendString(nullptr, &text), 0);
  EXPECT_NE(strings->AssignString(&out, nullptr), 0);
  EXPECT_NE(strings->DisposeString(nullptr), 0);
  EXPECT_NE(strings->CompareStringRanges(nullptr, 0, 1, &text, 0, 1), 0);
  // The two live strings are out (the empty one) and text.
  EXPECT_EQ(host.state().LiveStrings(), 2);
}

// Every way a string argument can be bad, against every string operation: the call fails and
// leaves its outputs and the host's strings as they were.
TEST_F(SimhostStringSuiteTest, NullStaleForeignAndMadeUpHandlesAreRefused) {
  // stale is disposed through a copy of its value, which stays in the variable. foreign is the
  // plug-in reference reinterpreted as a string handle.
  StringHandle stale = Make("gone");
  strings->DisposeString(&stale);
  const struct {
    const char* kind;
    StringHandle handle;
  } kBadHandles[] = {
      {"stale", stale},
      {"foreign", reinterpret_cast<StringHandle>(host.PluginReference())},
      {"made up", reinterpret_cast<StringHandle>(uintptr_t{0x1234})},
  };
  // The user suite's string-taking calls face the same bad handles and must neither write value
  // nor record an alert.
  AcquiredSuite<UserSuite> user{kUserSuiteName, kUserSuiteVersion};
  for (const auto& bad : kBadHandles) {
    SCOPED_TRACE(bad.kind);
    StringHandle good = Make("kept");
    StringHandle badHandle = bad.handle;
    const StringHandle sentinel = reinterpret_cast<StringHandle>(uintptr_t{0x5E47});
    StringHandle out = sentinel;
    float value = 42.0f;
    // Taken per pass because good is made again on each pass.
    const int live = host.state().LiveStrings();

    EXPECT_NE(strings->NewStringCopy(&out, &badHandle), 0);
    EXPECT_EQ(out, sentinel);
    EXPECT_NE(strings->AppendString(&good, &badHandle), 0);
    EXPECT_NE(strings->AssignString(&good, &badHandle), 0);
    EXPECT_EQ(host.state().TextOf(good), "kept");
    EXPECT_NE(strings->AppendString(&badHandle, &good), 0);
    EXPECT_NE(strings->AssignString(&badHandle, &good), 0);
    // Failed appends and assigns on a bad target leave the handle variable unchanged.
    EXPECT_EQ(badHandle, bad.handle);
    EXPECT_NE(strings->DisposeString(&badHandle), 0);
    EXPECT_NE(strings->CompareStringRanges(&badHandle, 0, 1, &good, 0, 1), 0);
    EXPECT_NE(strings->CompareStringRanges(&good, 0, 1, &badHandle, 0, 1), 0);
    EXPECT_NE(user->TextToReal(&badHandle, &value), 0);
    EXPECT_EQ(value, 42.0f);
    EXPECT_NE(user->ShowMessageAlert(&badHandle), 0);
    EXPECT_EQ(host.state().LiveStrings(), live);
    strings->DisposeString(&good);
  }
  // No refused ShowMessageAlert left an alert behind.
  EXPECT_TRUE(host.state().Alerts().empty());
}

// Strings made on the host side count as live and can be read through the suite. Once disposed, a
// stale handle reads back as empty text.
TEST_F(SimhostStringSuiteTest, HostMadeStringsAreCountedAndReadable) {
  const StringHandle s = host.state().MakeString("h\xC3\xA9");
  EXPECT_EQ(host.state().LiveStrings(), 1);
  StringHandle copy = nullptr;
  ASSERT_EQ(strings->NewStringCopy(&copy, &s), 0);
  EXPECT_EQ(host.state().TextOf(copy), "h\xC3\xA9");
  host.state().DisposeHostString(s);
  strings->DisposeString(&copy);
  EXPECT_EQ(host.state().LiveStrings(), 0);
  EXPECT_EQ(host.state().TextOf(s), "");  // stale: no text
}

}  // namespace
