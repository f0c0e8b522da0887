// Rebinding the plug-in object in place after the module file was loaded again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <typeinfo>

#include "shell/norvelle_plugin.h"
#include "support/plugin_inspector.h"

namespace {

// The sanitizers check the dynamic type through the virtual table pointer, so they cannot run with
// the stale table simulated below.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTypeChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr bool kTypeChecked = true;
#else
constexpr bool kTypeChecked = false;
#endif
#else
constexpr bool kTypeChecked = false;
#endif

template <typename Handle>
Handle Fake(uintptr_t value) {
  return reinterpret_cast<Handle>(value);
}

// After the old module file is gone, the object's virtual table pointer leads nowhere. A rebind that
// called through it, or ran the old destructor, would crash here instead of succeeding.
TEST(ShellRebindAfterReload, KeepsEveryFieldAndNeverUsesTheStaleVirtualTable) {
  auto* plugin = new NorvellePlugin(Fake<PluginRef>(0x1010));
  Plugin& base = *plugin;
  std::strcpy(PluginInspector::Name(base), "A renamed plug-in");
  PluginInspector::Suites(base) = Fake<SuiteSet*>(0x2020);
  PluginInspector::HoldCount(base) = 3;
  PluginInspector::Access(base) = Fake<AccessHandle>(0x3030);
  PluginInspector::LastReportedCode(base) = 0x4040;
  PluginInspector::RepeatWindow(base) = 11;
  PluginInspector::SuppressRepeats(base) = 0;
  PluginInspector::LastReportTime(base) = 0x123456789ABCLL;
  PluginInspector::AboutMenuItem(*plugin) = Fake<MenuEntryHandle>(0x5050);
  PluginInspector::ShutdownNotifier(*plugin) = Fake<NotifierHandle>(0x6060);
  PluginInspector::ExtensionSetupNotifier(*plugin) = Fake<NotifierHandle>(0x7070);
  PluginInspector::CopiedStyle(*plugin) = Fake<ArtStyleHandle>(0x8080);
  PluginInspector::CopiedParser(*plugin) = Fake<StyleParserHandle>(0x9090);

  if (!kTypeChecked) {
    const void* const noTable = nullptr;
    std::memcpy(static_cast<void*>(plugin), &noTable, sizeof noTable);
  }
  RebindAfterReload(plugin);

  Plugin& rebound = *std::launder(&base);  // read the virtual table afresh, as the entry point does
  EXPECT_EQ(typeid(rebound), typeid(NorvellePlugin));
  EXPECT_EQ(rebound.OnApplicationStarted(), 0) << "virtual operations work again";
  EXPECT_EQ(PluginInspector::Reference(base), Fake<PluginRef>(0x1010));
  EXPECT_STREQ(PluginInspector::Name(base), "A renamed plug-in");
  EXPECT_EQ(PluginInspector::Suites(base), Fake<SuiteSet*>(0x2020));
  EXPECT_EQ(PluginInspector::HoldCount(base), 3);
  EXPECT_EQ(PluginInspector::Access(base), Fake<AccessHandle>(0x3030));
  EXPECT_EQ(PluginInspector::LastReportedCode(base), 0x4040);
  EXPECT_EQ(PluginInspector::RepeatWindow(base), 11);
  EXPECT_EQ(PluginInspector::SuppressRepeats(base), 0);
  EXPECT_EQ(PluginInspector::LastReportTime(base), 0x123456789ABCLL);
  EXPECT_EQ(PluginInspector::AboutMenuItem(*plugin), Fake<MenuEntryHandle>(0x5050));
  EXPECT_EQ(PluginInspector::ShutdownNotifier(*plugin), Fake<NotifierHandle>(0x6060));
  EXPECT_EQ(PluginInspector::ExtensionSetupNotifier(*plugin), Fake<NotifierHandle>(0x7070));
  EXPECT_EQ(PluginInspector::CopiedStyle(*plugin), Fake<ArtStyleHandle>(0x8080));
  EXPECT_EQ(PluginInspector::CopiedParser(*plugin), Fake<StyleParserHandle>(0x9090));

  // The fake handles point nowhere: nothing may be given back for them.
  PluginInspector::Suites(base) = nullptr;
  PluginInspector::CopiedParser(*plugin) = nullptr;
  delete plugin;
}

}  // namespace
