#include "support/shutdown_checked_host.h"

namespace test_support {

// Checked whatever the test made the host refuse: every test on this fixture ends in a clean shut-down.
void ShutdownCheckedHostTest::TearDown() { ShutDownAndExpectNothingHeld(); }

ArtHandle ShutdownCheckedHostTest::AddArt(const std::string& name, const sim::StyleValue& style) {
  sim::ArtDescription artDescription;
  artDescription.name = name;
  artDescription.style = style;
  return document().AddArt(artDescription);
}

}  // namespace test_support
