#include "support/shutdown_checked_host.h"

#include "support/nothing_held.h"

namespace test_support {

void ShutdownCheckedHostTest::TearDown() {
  if (host.Instance() != nullptr) {
    EXPECT_EQ(host.Shutdown(), 0);
  }
  EXPECT_EQ(host.Instance(), nullptr);
  EXPECT_TRUE(NothingHeld(host));
}

ArtHandle ShutdownCheckedHostTest::AddArt(const std::string& name, const sim::StyleValue& style) {
  sim::ArtSpec spec;
  spec.name = name;
  spec.style = style;
  return document().AddArt(spec);
}

}  // namespace test_support
