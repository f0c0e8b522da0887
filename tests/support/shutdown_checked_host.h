// A started module for tests in which the plug-in keeps host objects from one message to the next
// (the style clipboard's parser). Tear-down shuts the plug-in down the way the host does and only
// then checks that it gave back every host string, style parser and suite.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "sim/document.h"
#include "support/started_host.h"

namespace test_support {

class ShutdownCheckedHostTest : public StartedHostTest {
 protected:
  void TearDown() override;

  sim::Document& document() { return host.document(); }

  // A top-level art object of type 1 wearing the style.
  ArtHandle AddArt(const std::string& name, const sim::StyleValue& style);
};

}  // namespace test_support
