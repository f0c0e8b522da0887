// The host's side of the conversation with the real module file: loading and unloading it,
// keeping the instanceSlot, owning the message records and the strings of a script message.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include "sim/host.h"

namespace {

// The default module path must end in the platform's module file name, and that file must open for
// reading.
TEST(SimhostModuleFileTest, TheDefaultPathIsTheModuleBesideTheExecutable) {
  const std::string path = sim::DefaultModulePath();
#ifdef _WIN32
  const std::string kFile = "selvane.dll";
#else
  const std::string kFile = "selvane.so";
#endif
  ASSERT_GT(path.size(), kFile.size());
  EXPECT_EQ(path.substr(path.size() - kFile.size()), kFile);
  EXPECT_TRUE(std::ifstream(path).good()) << path;
}

// A failed Load names the path in LoadError, and every message entry point then answers kNoModule.
// No host string is created and no call is logged.
TEST(SimhostModuleFileTest, WithoutAModuleFileNothingIsSentAndNoStringIsLeft) {
  sim::Host host;
  EXPECT_FALSE(host.Load("/nonexistent/selvane.so"));
  EXPECT_NE(host.LoadError().find("/nonexistent/selvane.so"), std::string::npos) << host.LoadError();
  EXPECT_FALSE(host.IsLoaded());
  EXPECT_EQ(host.Startup(), sim::kNoModule);
  EXPECT_EQ(host.Script("getArtType", nullptr, "1", std::string("x")).code, sim::kNoModule);
  EXPECT_EQ(host.Reload(), sim::kNoModule);
  EXPECT_EQ(host.state().LiveStrings(), 0);
  EXPECT_EQ(host.log().Count(), 0u);
}

TEST(SimhostModuleFileTest, AFileWithoutTheEntryPointIsNotLoaded) {
  sim::Host host;
  // A system library: loadable, and certainly without PluginMain.
#ifdef _WIN32
  const std::string library = "kernel32.dll";
#else
  // Loads as a library but has no PluginMain, so Load must fail on the missing entry point rather
  // than on opening the file.
  const std::string library = "libm.so.6";
#endif
  EXPECT_FALSE(host.Load(library));
  // LoadError names the missing entry point.
  EXPECT_NE(host.LoadError().find("PluginMain"), std::string::npos) << host.LoadError();
  EXPECT_FALSE(host.IsLoaded());
}

class SimhostModuleLifecycleTest : public ::testing::Test {
 protected:
  // Each lifecycle test starts with a loaded, started module whose instance the host keeps. A
  // failed assertion here stops the test before its body runs.
  void SetUp() override {
    ASSERT_TRUE(host.Load()) << host.LoadError();
    ASSERT_EQ(host.Startup(), 0);
    ASSERT_NE(host.Instance(), nullptr);
  }

  sim::Host host;
};

// Unload frees the file and releases everything the module held, but keeps the instance pointer.
// Reload restores the same instance and the same hold count. Shutdown clears both.
TEST_F(SimhostModuleLifecycleTest, UnloadFreesTheFileAndReloadKeepsTheInstance) {
  void* const instance = host.Instance();
  const int heldWhileRunning = host.state().TotalHeld();
  EXPECT_GT(heldWhileRunning, 0);

  EXPECT_EQ(host.Unload(), 0);
  EXPECT_FALSE(host.IsLoaded());
  EXPECT_EQ(host.Instance(), instance);
  EXPECT_EQ(host.state().TotalHeld(), 0);
#ifndef _WIN32
  // Really gone from the process, not just closed once.
  void* stillMapped = dlopen(sim::DefaultModulePath().c_str(), RTLD_NOW | RTLD_NOLOAD);
  // With RTLD_NOLOAD, dlopen returns a handle only for a library already in the process, so null
  // means the module is fully unmapped. A non-null result adds a reference, which is closed again
  // here.
  EXPECT_EQ(stillMapped, nullptr) << "the module file stayed mapped after FreeModule";
  if (stillMapped != nullptr) dlclose(stillMapped);
#endif

  EXPECT_EQ(host.Reload(), 0);
  EXPECT_TRUE(host.IsLoaded());
  EXPECT_EQ(host.Instance(), instance);
  EXPECT_EQ(host.state().TotalHeld(), heldWhileRunning);

  // The reloaded module answers messages through the kept instance.
  EXPECT_EQ(host.Script("getKeyObject", nullptr, "").code, 0);
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.Instance(), nullptr);
  EXPECT_EQ(host.state().TotalHeld(), 0);
}

TEST_F(SimhostModuleLifecycleTest, AnUnloadThatKeepsTheFileStillReloads) {
  // With free-on-unload off, Unload still releases all holds but leaves the file loaded, and
  // Reload takes the holds again.
  host.SetFreeOnUnload(false);
  EXPECT_EQ(host.Unload(), 0);
  EXPECT_TRUE(host.IsLoaded());
  EXPECT_EQ(host.state().TotalHeld(), 0);
  EXPECT_EQ(host.Reload(), 0);
  EXPECT_GT(host.state().TotalHeld(), 0);
}

TEST_F(SimhostModuleLifecycleTest, TheHostDisposesOfBothStringsOfAScriptMessage) {
  const struct {
    const char* name;
    std::optional<std::string> initialOutput;
  } kCases[] = {{"null output", std::nullopt}, {"host output", std::string("old text")}};
  // The message is sent once with a null output and once with a host string already holding text.
  // Either way the result is "-1" and no host string is left, so the host disposes of both the
  // input and the output string.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    host.log().Clear();
    const sim::ScriptResult result = host.Script("getKeyObject", nullptr, "ignored", c.initialOutput);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.output, "-1");  // nothing selected
    EXPECT_EQ(host.state().LiveStrings(), 0);
  }
}

TEST_F(SimhostModuleLifecycleTest, NotificationsAndMenuChoicesReachTheModule) {
  // After startup the module holds exactly one access hold, and it gives that hold back on the
  // shutdown notice.
  ASSERT_EQ(host.state().AccessHolds(), 1);
  EXPECT_EQ(host.ApplicationStarted(), 0);
  EXPECT_EQ(host.ApplicationShutdown(), 0);
  EXPECT_EQ(host.state().AccessHolds(), 0);  // the module gave its hold back on the shutdown notice

  MenuEntryHandle own = nullptr;
  // The module's own entry is found by its text. If several entries match, the last one wins.
  for (const auto& entry : host.state().MenuEntries()) {
    if (entry.text == "Selvane...") own = entry.handle;
  }
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(host.ChooseMenu(own), 0);
  ASSERT_EQ(host.state().Alerts().size(), 1u);
  // rfind with position 0 returns 0 only when the alert starts with the given prefix.
  EXPECT_EQ(host.state().Alerts()[0].rfind("Selvane ver0.2\n\n", 0), 0u) << host.state().Alerts()[0];
  EXPECT_EQ(host.state().LiveStrings(), 0);
}

// Destroying a host with a running module shuts the module down. The trace is installed after
// Startup, so it collects only the calls made during destruction, and the test counts the
// successful ReleaseHostSuite calls.
TEST(SimhostModuleHostTest, AHostThatGoesShutsARunningPlugInDown) {
  std::vector<sim::HostCall> traced;
  {
    sim::Host host;
    ASSERT_TRUE(host.Load()) << host.LoadError();
    ASSERT_EQ(host.Startup(), 0);
    host.log().SetTrace([&](const sim::HostCall& call) { traced.push_back(call); });
  }
  int releases = 0;
  for (const auto& call : traced) releases += call.function == "ReleaseHostSuite" && call.result == 0;
  EXPECT_EQ(releases, 22);
}

// Current() points at the most recently constructed host still alive and returns to the outer host
// once the inner one is destroyed.
TEST(SimhostModuleHostTest, HostsNestAndTheOuterIsCurrentAgainAfterTheInner) {
  sim::Host outer;
  EXPECT_EQ(sim::Host::Current(), &outer);
  {
    sim::Host inner;
    EXPECT_EQ(sim::Host::Current(), &inner);
  }
  EXPECT_EQ(sim::Host::Current(), &outer);
}

}  // namespace
