// The host's user suite: reading a number from a text, and the alerts it shows.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "sim/host.h"
#include "support/acquired_suite.h"

namespace {

using test_support::AcquiredSuite;

// Each test gets a fresh host and a hold on its User suite; the holder is declared after the host,
// so it releases the suite before the host is destroyed.
class SimhostUserSuiteTest : public ::testing::Test {
 protected:
  // The value TextToReal answers for the text, with its result code checked.
  float Read(const std::string& text) {
    // The string is disposed of right after the call, so no live host string is left behind by a
    // read.
    StringHandle s = host.state().MakeString(text);
    // Seeded with -1 so that a call which never writes the output would show up as a wrong value.
    float value = -1.0f;
    EXPECT_EQ(user->TextToReal(&s, &value), 0) << text;
    host.state().DisposeHostString(s);
    return value;
  }

  sim::Host host;
  AcquiredSuite<UserSuite> user{kUserSuiteName, kUserSuiteVersion};
};

// Leading blanks are skipped and trailing text is ignored, hex and infinity are read, 1e40
// overflows to infinity and -1e-50 underflows to -0; a text with no number gives FLT_MAX while the
// result code stays 0.
TEST_F(SimhostUserSuiteTest, TextToRealReadsTheLeadingNumberLikeStrtofInTheCLocale) {
  const float kInf = std::numeric_limits<float>::infinity();
  const struct {
    const char* text;
    float value;
  } kCases[] = {
      {"1.5", 1.5f},
      {"  -2", -2.0f},
      {"\t\n3e2x", 300.0f},
      {"+.5", 0.5f},
      {"5.", 5.0f},
      {"1,5", 1.0f},
      {"7 apples", 7.0f},
      {"0x10", 16.0f},
      {"0x1p-1", 0.5f},
      {"0xg", 0.0f},
      {"-inf", -kInf},
      {"Infinity!", kInf},
      {"1e40", kInf},
      {"-1e-50", -0.0f},
      {"1e", 1.0f},
      {"", FLT_MAX},
      {"   ", FLT_MAX},
      {"abc", FLT_MAX},
      {"+-1", FLT_MAX},
      {"+ 1", FLT_MAX},
      {".", FLT_MAX},
      {"e5", FLT_MAX},
      {"\xC2\xA0"
       "1",
       FLT_MAX},              // no-break space is not a blank
      {"\xD9\xA3", FLT_MAX},  // a digit of another script
  };
  for (const auto& c : kCases) {
    const float value = Read(c.text);
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    // The sign check tells -0.0 from 0.0, which EXPECT_EQ treats as equal.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << '"' << c.text << '"';
  }
  // NaN never compares equal, so it is checked with isnan rather than in the table.
  EXPECT_TRUE(std::isnan(Read("nan")));
  EXPECT_TRUE(std::isnan(Read(" -NaN(123)")));
}

TEST_F(SimhostUserSuiteTest, TextToRealTakesANullHandleAsNoNumber) {
  const StringHandle none = nullptr;
  float value = 0.0f;
  // A null handle is read as a text with no number, giving FLT_MAX with code 0; only null pointers
  // for the handle or the output fail.
  EXPECT_EQ(user->TextToReal(&none, &value), 0);
  EXPECT_EQ(value, FLT_MAX);
  EXPECT_NE(user->TextToReal(nullptr, &value), 0);
  EXPECT_NE(user->TextToReal(&none, nullptr), 0);
}

// Alerts keep their text exactly, line breaks included; a null handle records an empty alert, and
// a null pointer fails and records nothing, which leaves two alerts.
TEST_F(SimhostUserSuiteTest, ShowMessageAlertRecordsTheTextInOrder) {
  StringHandle first = host.state().MakeString("Title\n\nCredit\rhttps://example.invalid");
  const StringHandle none = nullptr;
  ASSERT_EQ(user->ShowMessageAlert(&first), 0);
  ASSERT_EQ(user->ShowMessageAlert(&none), 0);
  EXPECT_NE(user->ShowMessageAlert(nullptr), 0);
  ASSERT_EQ(host.state().Alerts().size(), 2u);
  EXPECT_EQ(host.state().Alerts()[0], "Title\n\nCredit\rhttps://example.invalid");
  EXPECT_EQ(host.state().Alerts()[1], "");
  host.state().DisposeHostString(first);
}

}  // namespace
