// The host string class against the simulated host's string suite, run inside the test process.
#include <gtest/gtest.h>

#include <string>

#include "frame/error.h"
#include "frame/suites.h"
#include "sim/host.h"
#include "support/host_string.h"
#include "support/in_process_suites.h"
#include "support/started_host.h"

namespace {

// Code the injected faults return; each failure case checks that the thrown ai::Error carries
// exactly this value.
constexpr HostError kRefused = 0x52465344;  // 'RFSD'
// Suite name the call log is filtered by, so StringCalls counts only calls made through the string
// suite.
constexpr const char kStrings[] = "AI Unicode String Suite";

// Each test gets a fresh simulated host and in-process suites; host is declared first, so it is
// built before the suites and destroyed after them.
class FrameHostString : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stops the test at once if the suites could not be acquired, since every string operation
    // below goes through them.
    ASSERT_EQ(suites.Error(), 0);
    // Drops the acquisitions made while building the suites, so call counts in a test start at
    // zero.
    host.log().Clear();
  }
  // Every host string made during a test, including temporaries, must have been disposed by the
  // time the fixture ends.
  void TearDown() override { EXPECT_EQ(host.state().LiveStrings(), 0); }

  // Reads the text from the host's own state through the stored handle, not through the class, so
  // the tests see what the host really holds.
  std::string TextOf(const ai::HostString& text) const { return host.state().TextOf(*text.HandleAddress()); }
  int StringCalls() const { return static_cast<int>(host.log().CallsTo(kStrings).size()); }

  sim::Host host;
  test_support::InProcessSuites suites;
};

TEST_F(FrameHostString, TheObjectIsItsHandle) {
  ai::HostString text("abc");
  // The handle lives at the object's own address, so a pointer to the object doubles as a pointer
  // to its handle.
  EXPECT_EQ(static_cast<void*>(text.HandleAddress()), static_cast<void*>(&text));
}

TEST_F(FrameHostString, NullTextAndDefaultConstructionNeedNoHost) {
  {
    // Both objects keep a null handle, and neither building nor destroying them reaches the string
    // suite, checked after the scope closes.
    ai::HostString none(static_cast<const char*>(nullptr));
    ai::HostString empty;
    EXPECT_EQ(*none.HandleAddress(), nullptr);
    EXPECT_EQ(*empty.HandleAddress(), nullptr);
  }
  EXPECT_EQ(StringCalls(), 0);
}

TEST_F(FrameHostString, AnEmptyStandardStringStillMakesAHostString) {
  {
    // Braces, because parentheses around std::string() would declare a function instead of an
    // object.
    ai::HostString empty{std::string()};
    EXPECT_NE(*empty.HandleAddress(), nullptr);
    EXPECT_EQ(TextOf(empty), "");
    const auto made = test_support::CallsOf(host, "NewStringFromText");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].result, 0);
  }
  // The scope has closed, so the one string made above has been disposed exactly once.
  EXPECT_EQ(test_support::CountCalls(host, "DisposeString"), 1);
}

TEST_F(FrameHostString, CopiesAndAssignmentsAreIndependentStrings) {
  ai::HostString original("fill");
  ai::HostString copy(original);
  ai::HostString assigned;
  assigned = original;
  copy.Append(ai::HostString(" 1"));
  assigned.Append(ai::HostString(" 2"));
  EXPECT_EQ(TextOf(original), "fill");
  EXPECT_EQ(TextOf(copy), "fill 1");
  EXPECT_EQ(TextOf(assigned), "fill 2");
  // Self-assignment through a reference must leave the text as it was.
  const ai::HostString& same = assigned;
  assigned = same;
  EXPECT_EQ(TextOf(assigned), "fill 2");
}

TEST_F(FrameHostString, EmptyHandlesWorkAsSourceAndTarget) {
  const ai::HostString none;
  // Copying a null-handle object makes a real, empty host string rather than another null handle.
  ai::HostString copy(none);
  EXPECT_NE(*copy.HandleAddress(), nullptr) << "the copy holds an empty host string";
  EXPECT_EQ(TextOf(copy), "");
  ai::HostString target;
  // Appending onto a default-built target first needs a host string to exist, and the result holds
  // the appended text.
  target.Append(ai::HostString("post"));
  EXPECT_EQ(TextOf(target), "post");
}

TEST_F(FrameHostString, CompareTellsEqualRangesFromDifferentOnes) {
  const ai::HostString pre("pre");
  struct Case {
    const char* argument;
    bool equal;
  };
  // Only the first three characters are compared, so "pre 2" and "prefix" count as equal; "Pre"
  // differs by case; "po" and "" are shorter than three.
  for (const Case c : {Case{"pre", true}, Case{"pre 2", true}, Case{"prefix", true}, Case{"po", false},
                       Case{"Pre", false}, Case{"", false}}) {
    EXPECT_EQ(ai::HostString(c.argument).Compare(0, 3, pre, 0, 3) == 0, c.equal) << '"' << c.argument << '"';
  }
}

TEST_F(FrameHostString, HostFailuresThrowTheHostsCodeAndLeaveNothingToDispose) {
  struct Fault {
    host_calls::CallSite call;
    const char* operation;
  };
  const ai::HostString source("source");
  for (const Fault fault :
       {Fault{host_calls::NewStringFromText, "make from text"}, Fault{host_calls::NewStringCopy, "copy"},
        Fault{host_calls::AssignString, "assign"}, Fault{host_calls::AppendString, "append"}}) {
    SCOPED_TRACE(fault.operation);
    ai::HostString target("target");
    // Fails the next call at this site once; target is built on the line above, so its own
    // construction is never the failing call.
    host.faults().FailCall(fault.call, kRefused, 0, 1);
    const int disposalsBefore = test_support::CountCalls(host, "DisposeString");
    try {
      // The case picks the one operation that reaches the failing call site.
      switch (fault.call.slot) {
        case host_calls::NewStringFromText.slot: {
          ai::HostString made("text");
          break;
        }
        case host_calls::NewStringCopy.slot: {
          ai::HostString copy(source);
          break;
        }
        case host_calls::AssignString.slot:
          target = source;
          break;
        case host_calls::AppendString.slot:
          target.Append(source);
          break;
      }
      ADD_FAILURE() << "no exception";
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.Code(), kRefused);
    }
    // A constructor that throws leaves no object, so no destructor runs and no dispose is logged.
    EXPECT_EQ(test_support::CountCalls(host, "DisposeString"), disposalsBefore)
        << "an object that was never made is not destroyed";
    // A failed assign or append leaves the target's text unchanged.
    EXPECT_EQ(TextOf(target), "target");
    // Clears the fault so the next iteration starts with a host that fails nothing.
    host.faults().Clear();
  }
}

}  // namespace
