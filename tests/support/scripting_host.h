// A started module with helpers for script commands on art of the simulated document. Tear-down
// checks that the commands left nothing borrowed: every parser given back, every host string disposed
// of, and after shut-down nothing held at all.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/document.h"
#include "support/started_host.h"

namespace test_support {

class ScriptingHostTest : public StartedHostTest {
 protected:
  void TearDown() override;

  sim::Document& document() { return host.document(); }

  // A top-level art object of the given type wearing the style.
  ArtHandle AddArt(const sim::StyleValue& style, int16_t type = 1);

  // Sends one script message, expects the message itself to succeed and answers the output text.
  std::string Run(const char* command, ArtHandle art, const std::string& argument = "");

  // Functions the module called since the last ClearCalls, in order, leaving out the string suite.
  std::vector<std::string> CallsOutsideStrings() const;
};

}  // namespace test_support
