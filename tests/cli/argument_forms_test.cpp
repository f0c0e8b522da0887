// A command that takes an argument, given none or one the module cannot read as any of its forms,
// gets a warning naming the forms 'help' lists; an argument the module reads gets none.
#include "cli/commands/argument_forms.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cli/commands/command_table.h"

namespace {

struct Case {
  const char* command;
  std::optional<std::string> argument;
  bool warned;
};

TEST(ArgumentForms, WarnsExactlyWhenTheModuleCannotReadTheArgument) {
  const Case cases[] = {
      {"removePaint", std::nullopt, true},
      {"removePaint", "", true},
      {"removePaint", "x", true},
      {"removePaint", "nan", true},
      {"removePaint", "inf", true},
      {"removePaint", "pre", true},
      {"removePaint", "0", false},
      {"removePaint", "-1", false},
      {"removePaint", "1.9", false},
      {"removePaint", "-0.5", false},
      {"removePaint", "2abc", false},
      {"removePaint", " 0x1", false},
      {"removePaint", "9", false},  // read, though no art has a tenth paint: the module decides
      {"moveLastEffectToPaint", "preset", false},
      {"moveLastEffectToPaint", "post", true},
      {"removeEffectsOfPaint", "post", false},
      {"removeEffectsOfPaint", "pre", false},
      {"removeEffectsOfPaint", "postx", false},
      {"removeEffectsOfPaint", "p", true},
      {"addFill", std::nullopt, false},
      {"addFill", "x", false},  // the argument is ignored
  };
  for (const Case& c : cases) {
    const cli::CommandInfo* info = cli::FindCommand(c.command);
    ASSERT_NE(info, nullptr) << c.command;
    const std::optional<std::string> warning = cli::ArgumentWarning(*info, c.argument);
    EXPECT_EQ(warning.has_value(), c.warned) << c.command << " " << c.argument.value_or("(none)");
  }
}

TEST(ArgumentForms, TheWarningNamesTheFormsHelpLists) {
  const cli::CommandInfo& info = *cli::FindCommand("removeEffectsOfPaint");
  const std::optional<std::string> given = cli::ArgumentWarning(info, std::string("sideways"));
  ASSERT_TRUE(given);
  EXPECT_NE(given->find("pre | post | index"), std::string::npos) << *given;
  EXPECT_NE(given->find("'sideways'"), std::string::npos) << *given;
  const std::optional<std::string> none = cli::ArgumentWarning(info, std::nullopt);
  ASSERT_TRUE(none);
  EXPECT_NE(none->find("none was given"), std::string::npos) << *none;
}

}  // namespace
