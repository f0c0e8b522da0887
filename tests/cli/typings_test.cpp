// types/selvane-host.d.ts names the module's commands as a union of string literals; it is written by
// hand around that list, and the list must be the module's own. SELVANE_UPDATE_TYPINGS=1 writes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "scripting/script_commands.h"

namespace {

// The path is built from SELVANE_SOURCE_DIR, so the test reads, and in update mode writes, the
// file in the source tree.
const std::string kPath = std::string(SELVANE_SOURCE_DIR) + "/types/selvane-host.d.ts";
// Both markers include their newline, so the list starts on the line after BEGIN and ends just
// before the END line.
constexpr std::string_view kBegin = "// BEGIN COMMAND NAMES\n";
constexpr std::string_view kEnd = "// END COMMAND NAMES\n";

std::string CommandUnion() {
  std::string text = "type SelvaneCommand =\n";
  for (const selvane::ScriptCommand& command : selvane::kScriptCommands) {
    text += "  | \"" + std::string(command.name) + "\"";
    // The last command, found by address, ends the union with a semicolon. For commands a and b,
    // the b line ends in ;.
    text += &command == std::end(selvane::kScriptCommands) - 1 ? ";\n" : "\n";
  }
  return text;
}

TEST(Typings, CommandNamesAreTheModulesOwn) {
  std::ifstream in(kPath, std::ios::binary);
  ASSERT_TRUE(in) << kPath;
  std::stringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  const std::size_t begin = text.find(kBegin);
  const std::size_t end = text.find(kEnd);
  ASSERT_NE(begin, std::string::npos) << kPath << " has no line " << kBegin;
  ASSERT_NE(end, std::string::npos) << kPath << " has no line " << kEnd;
  // The markers must come in this order, or the length end - from would wrap around.
  ASSERT_LT(begin, end);
  const std::size_t from = begin + kBegin.size();
  const std::string written = text.substr(from, end - from);
  // Update mode rewrites only the region between the markers and returns without comparing.
  if (const char* update = std::getenv("SELVANE_UPDATE_TYPINGS");
      update != nullptr && std::string(update) == "1") {
    text.replace(from, end - from, CommandUnion());
    std::ofstream(kPath, std::ios::binary) << text;
    return;
  }
  EXPECT_EQ(written, CommandUnion())
      << kPath << " is stale: run this test with SELVANE_UPDATE_TYPINGS=1 to write the list";
}

}  // namespace
