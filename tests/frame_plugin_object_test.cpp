// The base object's own behaviour: the nested access hold and the bounded name copy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/plugin.h"
#include "frame/suites.h"
#include "shell/norvelle_plugin.h"
#include "sim/host.h"
#include "support/in_process_suites.h"
#include "support/plugin_inspector.h"
#include "support/started_host.h"

namespace {

// One call to HoldAccess: countAfter is the plug-in's own count, holdsAfter the number of holds
// the host records.
struct HoldStep {
  bool hold;
  int32_t countAfter;
  int holdsAfter;  // host-side holds
};

// A sequence of steps plus how many hold and drop calls the host must have seen in total.
struct HoldCase {
  const char* name;
  std::vector<HoldStep> steps;
  int holdCalls;
  int dropCalls;
};

TEST(FrameHoldAccess, NestsAndTalksToTheHostOnlyAtTheOutermostLevel) {
  const HoldCase cases[] = {
      {"release without a hold", {{false, 0, 0}, {false, 0, 0}}, 0, 0},
      {"two holds, one release", {{true, 1, 1}, {true, 2, 1}, {false, 1, 1}}, 1, 0},
      {"two holds, two releases", {{true, 1, 1}, {true, 2, 1}, {false, 1, 1}, {false, 0, 0}}, 1, 1},
      {"released below zero, then held again",
       {{true, 1, 1}, {false, 0, 0}, {false, 0, 0}, {true, 1, 1}, {false, 0, 0}},
       2,
       2},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Host host;
    test_support::InProcessSuites suites;
    ASSERT_EQ(suites.Error(), 0);
    // Built directly with the host's reference, so HoldAccess is called without going through
    // start-up.
    NorvellePlugin plugin(host.PluginReference());
    for (const HoldStep& step : c.steps) {
      EXPECT_EQ(plugin.HoldAccess(step.hold), 0);
      EXPECT_EQ(plugin.HoldCount(), step.countAfter);
      EXPECT_EQ(host.state().AccessHolds(), step.holdsAfter);
    }
    EXPECT_EQ(test_support::CountCalls(host, "HoldPluginAccess"), c.holdCalls);
    EXPECT_EQ(test_support::CountCalls(host, "DropPluginAccess"), c.dropCalls);
    // Every host call the holds made must have succeeded.
    for (const sim::HostCall& call : host.log().Calls()) {
      EXPECT_EQ(call.result, 0) << call.function << " " << call.args;
    }
    if (plugin.HoldCount() == 0) {
      // Once the count returns to zero, the stored access is cleared.
      EXPECT_EQ(PluginInspector::Access(plugin), nullptr);
    }
  }
}

TEST(FrameCopyName, CopiesAtMostCapacityCharactersAndAlwaysTerminates) {
  const std::pair<int32_t, std::string> cases[] = {
      {0, ""}, {3, "Sel"}, {6, "Selvan"}, {7, "Selvane"}, {8, "Selvane"}, {200, "Selvane"},
  };
  for (const auto& [capacity, expected] : cases) {
    NorvellePlugin plugin(nullptr);
    // Two spare bytes filled with '#': at most capacity characters plus a terminator may be
    // written, so with capacity 3 the buffer ends "Sel", '\0', '#'.
    std::vector<char> buffer(static_cast<size_t>(capacity) + 2, '#');
    plugin.CopyName(buffer.data(), capacity);
    EXPECT_EQ(std::string(buffer.data()), expected) << capacity;
    EXPECT_EQ(buffer.back(), '#') << "wrote past capacity + 1 for " << capacity;
  }
}

TEST(FrameCopyName, TheBaseDefaultNameIsPlugin) {
  // Overrides nothing, so CopyName gives the base class's default name.
  struct BarePlugin : Plugin {
    BarePlugin() : Plugin(nullptr) {}
  } plugin;
  char buffer[16] = {};
  plugin.CopyName(buffer, 15);
  EXPECT_STREQ(buffer, "Plugin");
}

}  // namespace

// This executable reaches inside the module's objects, so the simulated host must run that same
// linked copy: a module file loaded beside it would keep its own module-wide suite pointers, and the
// tests above would inspect state the host never touched.
TEST(FrameLinkedModule, TheHostRunsTheCopyLinkedIntoThisProcessAndLoadsNoFile) {
  sim::Host host;
  ASSERT_TRUE(host.Load()) << host.LoadError();
  // The module-wide use count rises during start-up and must return to this value after shutdown.
  const uint16_t before = gSuiteUseCount;
  ASSERT_EQ(host.Startup(), 0);
  EXPECT_GT(gSuiteUseCount, before) << "start-up acquired its suites through this process's copy";
  // The instance the host made holds the host's reference, read through this process's inspector.
  EXPECT_EQ(PluginInspector::Reference(*static_cast<Plugin*>(host.Instance())), host.PluginReference());
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(gSuiteUseCount, before);

  sim::Host other;
  // Loading a file beside the linked copy fails, and the error mentions "linked".
  EXPECT_FALSE(other.Load(sim::DefaultModulePath() + ".copy"));
  EXPECT_NE(other.LoadError().find("linked"), std::string::npos) << other.LoadError();
}
