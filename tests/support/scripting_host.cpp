/*
 * Implements the scripting fixture. AddArt builds art in the host's document, and Run sends one
 * script message through the host and returns its output. TearDown checks parsers and strings
 * while the plug-in still runs, then shuts it down and checks suite holds.
 */
#include "support/scripting_host.h"

namespace test_support {

void ScriptingHostTest::TearDown() {
  EXPECT_EQ(document().LiveParsers(), 0) << "a style parser was not given back";
  EXPECT_EQ(host.state().LiveStrings(), 0) << "a host string was not disposed of";
  // The suites are checked only after this, since shut-down is where the plug-in gives its held
  // suites back.
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.state().TotalHeld(), 0) << "a suite was not released";
}

ArtHandle ScriptingHostTest::AddArt(const sim::StyleValue& style, int16_t type) {
  sim::ArtDescription artDescription;
  // Names follow the count of arts already in the document, so the first call makes art0 and the
  // next makes art1.
  artDescription.name = "art" + std::to_string(document().Arts().size());
  artDescription.type = type;
  artDescription.style = style;
  return document().AddArt(artDescription);
}

std::string ScriptingHostTest::Run(const char* command, ArtHandle art, const std::string& argument) {
  const sim::ScriptResult result = host.Script(command, art, argument);
  EXPECT_EQ(result.code, 0) << command << " \"" << argument << "\"";
  return result.output;
}

std::vector<std::string> ScriptingHostTest::CallsOutsideStrings() const {
  std::vector<std::string> names;
  for (const sim::HostCall& call : host.log().Calls()) {
    if (call.suite != kUnicodeStringSuiteName) {
      names.push_back(call.function);
    }
  }
  return names;
}

}  // namespace test_support
