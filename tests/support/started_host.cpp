/*
 * Sets up the fixtures' hosts and provides helpers that read the host's call log. Environment
 * variables pick the host conventions, and these are applied before Load. StartedHostTest builds
 * on LoadedHostTest's set-up, starts the plug-in and clears the log. Tear-down maps an unloaded
 * module again so the plug-in can be shut down, unless the test injected faults. CallsOf filters
 * the log by function name, and the other two helpers build on it.
 */
#include "support/started_host.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "support/nothing_held.h"

namespace test_support {

sim::MissingEntryAnswer MissingEntryAnswerUnderTest() {
  const char* answer = std::getenv("SELVANE_TEST_MISSING_ENTRY");
  return answer != nullptr && std::string_view(answer) == "error" ? sim::MissingEntryAnswer::kErrorCode
                                                                  : sim::MissingEntryAnswer::kNullHandle;
}

sim::TextLifetime LentTextLifetimeUnderTest() {
  const char* lifetime = std::getenv("SELVANE_TEST_LENT_TEXTS");
  return lifetime != nullptr && std::string_view(lifetime) == "until-next-call"
             ? sim::TextLifetime::kUntilTheNextCall
             : sim::TextLifetime::kWhileItsObjectLives;
}

void UseHostConventionsUnderTest(sim::Host& host) {
  host.document().SetMissingEntryAnswer(MissingEntryAnswerUnderTest());
  host.state().SetLentTexts(LentTextLifetimeUnderTest());
}

void LoadedHostTest::SetUp() {
  UseHostConventionsUnderTest(host);
  ASSERT_TRUE(host.Load()) << host.LoadError();
}

void LoadedHostTest::TearDown() {
  if (host.faults().Injected()) {
    return;  // the host refused something on purpose; the test checks what that leaves itself
  }
  // An instance kept across an unload needs its module mapped again before Shutdown can reach it.
  if (host.Instance() != nullptr && !host.IsLoaded()) {
    ASSERT_EQ(host.Reload(), 0);
  }
  ShutDownAndExpectNothingHeld();
}

void LoadedHostTest::ShutDownAndExpectNothingHeld() {
  if (host.Instance() != nullptr) {
    EXPECT_EQ(host.Shutdown(), 0);
  }
  // Checked even when nothing was running, so a plug-in still present after Shutdown fails here.
  EXPECT_EQ(host.Instance(), nullptr);
  EXPECT_TRUE(NothingHeld(host));
}

void StartedHostTest::SetUp() {
  LoadedHostTest::SetUp();
  ASSERT_EQ(host.Startup(), 0);
  host.log().Clear();
}

namespace {

// Returns the text between the first double quote and the next one. With no closing quote it
// returns the rest of the string, and with no quote at all it returns an empty string. For
// example, suite "AI User Suite", 1 gives AI User Suite.
std::string FirstQuoted(const std::string& text) {
  const auto open = text.find('"');
  if (open == std::string::npos) {
    return {};
  }
  const auto close = text.find('"', open + 1);
  return text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

}  // namespace

std::vector<sim::HostCall> CallsOf(const sim::Host& host, const std::string& function) {
  std::vector<sim::HostCall> calls;
  std::copy_if(host.log().Calls().begin(), host.log().Calls().end(), std::back_inserter(calls),
               [&](const sim::HostCall& call) { return call.function == function; });
  return calls;
}

std::vector<std::string> SuitesPassedTo(const sim::Host& host, const std::string& function) {
  std::vector<std::string> names;
  for (const sim::HostCall& call : CallsOf(host, function)) {
    names.push_back(FirstQuoted(call.args));
  }
  return names;
}

int CountCalls(const sim::Host& host, const std::string& function) {
  return static_cast<int>(CallsOf(host, function).size());
}

}  // namespace test_support
