// The pages a script author reads name every command there is: the module's commands in
// docs/script-commands.md, the program's own in docs/commands.md. A command added to the list without its row fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cli/commands/command_table.h"
#include "cli/invocation/arguments.h"
#include "scripting/script_commands.h"

namespace {

std::string ReadPage(const std::string& relative) {
  const std::string path = std::string(SELVANE_SOURCE_DIR) + "/" + relative;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A row of a command table starts with the command in code type: "| `name`" or "| `name [@art]`".
bool HasRowFor(const std::string& page, std::string_view name) {
  const std::string start = "\n| `" + std::string(name);
  for (auto at = page.find(start); at != std::string::npos; at = page.find(start, at + 1)) {
    const char next = page[at + start.size()];
    if (next == '`' || next == ' ') {
      return true;
    }
  }
  return false;
}

TEST(CommandDocs, TheScriptCommandsPageHasARowForEveryModuleCommand) {
  const std::string page = ReadPage("docs/script-commands.md");
  for (const selvane::ScriptCommand& command : selvane::kScriptCommands) {
    EXPECT_TRUE(HasRowFor(page, command.name)) << command.name;
  }
}

TEST(CommandDocs, TheCommandsPageHasARowForEveryProgramCommand) {
  const std::string page = ReadPage("docs/commands.md");
  int programCommands = 0;
  for (const cli::CommandInfo& command : cli::Commands()) {
    if (command.kind == cli::CommandKind::kProgram) {
      ++programCommands;
      EXPECT_TRUE(HasRowFor(page, command.name)) << command.name;
    }
  }
  EXPECT_GT(programCommands, 0);
}

// The program knows every command the module answers, so none reaches the module as an unknown name.
TEST(CommandDocs, TheProgramsTableHoldsEveryModuleCommand) {
  for (const selvane::ScriptCommand& command : selvane::kScriptCommands) {
    const cli::CommandInfo* info = cli::FindCommand(command.name);
    ASSERT_NE(info, nullptr) << command.name;
    EXPECT_NE(info->kind, cli::CommandKind::kProgram) << command.name;
  }
}

// The exit statuses' table is made from the program's one list of them; the page shows it as it is.
TEST(CommandDocs, TheCommandsPageShowsTheExitStatusList) {
  const std::string page = ReadPage("docs/commands.md");
  EXPECT_NE(page.find("\n" + cli::ExitStatusTable()), std::string::npos)
      << "docs/commands.md must hold this table:\n"
      << cli::ExitStatusTable();
}

TEST(CommandDocs, ARowMustNameTheCommandWholly) {
  const std::string page = "intro\n| `addFillX` | no\n| `show [@art]` | yes\n| `about` | yes\n";
  EXPECT_FALSE(HasRowFor(page, "addFill"));
  EXPECT_TRUE(HasRowFor(page, "show"));
  EXPECT_TRUE(HasRowFor(page, "about"));
  EXPECT_FALSE(HasRowFor(page, "intro"));
}

}  // namespace
