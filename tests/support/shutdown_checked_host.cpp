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
  sim::ArtSpec artSpec;
  artSpec.name = name;
  artSpec.style = style;
  return document().AddArt(artSpec);
}

}  // namespace test_support
