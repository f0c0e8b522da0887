// Unload really gives the module file back to Windows, and Reload maps it again.
#include <gtest/gtest.h>

#include <string>

// The host's header goes first: <windows.h> defines FreeModule as a macro that would rewrite it.
#include "sim/host.h"
// Only after the host's header.
#include <windows.h>

namespace {

bool Mapped(const std::string& path) { return GetModuleHandleA(path.c_str()) != nullptr; }

TEST(WindowsModuleUnload, UnloadUnmapsTheFileAndTheReloadedFileServesTheKeptInstance) {
  const std::string path = sim::DefaultModulePath();
  ASSERT_FALSE(Mapped(path));
  {
    sim::Host host;
    ASSERT_TRUE(host.Load(path)) << host.LoadError();
    ASSERT_TRUE(Mapped(path));
    ASSERT_EQ(host.Startup(), 0);
    void* const instance = host.Instance();

    ASSERT_EQ(host.Unload(), 0);
    EXPECT_FALSE(Mapped(path)) << "FreeLibrary left the module file mapped";

    ASSERT_EQ(host.Reload(), 0);
    EXPECT_TRUE(Mapped(path));
    EXPECT_EQ(host.Instance(), instance);
    EXPECT_EQ(host.Script("getKeyObject", nullptr, "").code, 0);

    ASSERT_EQ(host.Shutdown(), 0);
    EXPECT_EQ(host.state().TotalHeld(), 0);
    EXPECT_EQ(host.state().LiveStrings(), 0);
  }
  EXPECT_FALSE(Mapped(path)) << "the host kept the module file after it was destroyed";
}

}  // namespace
