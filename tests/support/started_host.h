// A simulated host with the real module file loaded, and one with the plug-in started, for tests that
// talk to the module only through PluginMain.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/host.h"

namespace test_support {

// How the hosts of this test run answer a read of an entry that is not there. CTest runs the tables
// of script commands and the fault injection once per answer; SELVANE_TEST_MISSING_ENTRY=error picks
// the error code, anything else the null handle.
sim::MissingEntryAnswer MissingEntryAnswerUnderTest();

// How long the hosts of this test run keep a text they hand out by pointer. CTest runs the query,
// editing, clipboard and lifecycle tables once more with SELVANE_TEST_LENT_TEXTS=until-next-call, under
// which each such text is overwritten by the module's next call; anything else keeps it with its object.
sim::TextLifetime LentTextLifetimeUnderTest();

// Both of the above, set on a host before its module is loaded.
void UseHostConventionsUnderTest(sim::Host& host);

// Tear-down shuts a running plug-in down the way the host does; unless the test made the host fail,
// the module must then have given back every host string, style parser and suite it took.
class LoadedHostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shuts a running plug-in down and expects nothing of the host's to be left held.
  void ShutDownAndExpectNothingHeld();

  sim::Host host;
};

// Started with 0 and the call log emptied afterwards, so a test sees only its own messages' calls.
class StartedHostTest : public LoadedHostTest {
 protected:
  void SetUp() override;
};

// The first quoted text of each logged call to `function`, in call order: for the basic table's
// "AcquireHostSuite" and "ReleaseHostSuite" that is the suite's name.
std::vector<std::string> SuitesPassedTo(const sim::Host& host, const std::string& function);

// How many logged calls went to `function`.
int CountCalls(const sim::Host& host, const std::string& function);

// The logged calls to `function`.
std::vector<sim::HostCall> CallsOf(const sim::Host& host, const std::string& function);

}  // namespace test_support
