// The options that bound a .js program, and which script files run as programs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/invocation/arguments.h"
#include "cli/program/script_program.h"

namespace {

// The words go in as they are, with no program name in front, and the span only views `words` for
// the call.
std::variant<cli::Options, cli::UsageError> Parse(std::vector<const char*> words) {
  return cli::ParseArguments(std::span<const char* const>(words.data(), words.size()));
}

TEST(ScriptOptions, LimitsDefaultToTenSecondsAnd256MiB) {
  const auto parsed = Parse({"program.js"});
  ASSERT_TRUE(std::holds_alternative<cli::Options>(parsed));
  EXPECT_EQ(std::get<cli::Options>(parsed).timeoutSeconds, 10.0);
  EXPECT_EQ(std::get<cli::Options>(parsed).memoryLimitMiB, 256u);
}

TEST(ScriptOptions, ReadsTheWholeValueAsANumber) {
  struct Case {
    const char* option;
    const char* value;
    bool accepted;
    double read;  // seconds or MiB when accepted
  };
  // The whole value must parse. A timeout is any finite number above zero, decimals and exponents
  // included. A memory limit is a whole number from 1 to 1048576 MiB. A unit suffix, an empty
  // value, nan or inf is refused.
  const Case cases[] = {
      {"--timeout", "0.25", true, 0.25},
      {"--timeout", "3", true, 3},
      {"--timeout", "1e-3", true, 0.001},
      {"--timeout", "0", false, 0},
      {"--timeout", "-1", false, 0},
      {"--timeout", "2s", false, 0},
      {"--timeout", "", false, 0},
      {"--timeout", "nan", false, 0},
      {"--timeout", "inf", false, 0},
      {"--memory-limit", "1", true, 1},
      {"--memory-limit", "1048576", true, 1048576},
      {"--memory-limit", "0", false, 0},
      {"--memory-limit", "1048577", false, 0},
      {"--memory-limit", "1.5", false, 0},
      {"--memory-limit", "-1", false, 0},
      {"--memory-limit", "64M", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.value);
    const auto parsed = Parse({c.option, c.value, "program.js"});
    ASSERT_EQ(std::holds_alternative<cli::Options>(parsed), c.accepted);
    if (!c.accepted) {
      // A refusal's message names the option it is about.
      EXPECT_NE(std::get<cli::UsageError>(parsed).message.find(c.option), std::string::npos);
      continue;
    }
    const cli::Options& options = std::get<cli::Options>(parsed);
    // The memory limit is compared as a double, so one `read` column serves both options.
    EXPECT_EQ(std::string(c.option) == "--timeout" ? options.timeoutSeconds
                                                   : static_cast<double>(options.memoryLimitMiB),
              c.read);
  }
}

TEST(ScriptOptions, ProgramsAreChosenByTheirEnding) {
  // Only the ending of the whole path counts, without regard to case. The directory does not
  // matter, a bare .js is accepted, and js without the dot is not.
  EXPECT_TRUE(cli::IsScriptProgram("fix.js"));
  EXPECT_TRUE(cli::IsScriptProgram("dir.txt/FIX.JS"));
  EXPECT_TRUE(cli::IsScriptProgram(".js"));
  EXPECT_FALSE(cli::IsScriptProgram("fix.json"));
  EXPECT_FALSE(cli::IsScriptProgram("fix.js.txt"));
  EXPECT_FALSE(cli::IsScriptProgram("js"));
  EXPECT_FALSE(cli::IsScriptProgram("tour.txt"));
}

}  // namespace

namespace {

TEST(ScriptOptions, WordsAfterTheDoubleDashAreTheProgramsArguments) {
  struct Case {
    std::vector<const char*> words;
    const char* script;  // null: a usage error
    std::vector<std::string> arguments;
  };
  // The double dash ends the options, and every later word goes to the program unchanged, even --,
  // an empty word or an option name. A -- before the script lets a name that starts with a dash be
  // the script. A word after the script with no -- before it is refused.
  const Case cases[] = {
      {{"p.js", "--", "a", "b c"}, "p.js", {"a", "b c"}},
      {{"--", "p.js", "a"}, "p.js", {"a"}},
      {{"-s", "p.js", "--", "-x", "--timeout", "1"}, "p.js", {"-x", "--timeout", "1"}},
      {{"p.js", "--", "--", ""}, "p.js", {"--", ""}},
      {{"p.js", "--"}, "p.js", {}},
      {{"--", "-odd.txt"}, "-odd.txt", {}},
      {{"p.js", "a"}, nullptr, {}},
      {{"p.js", "a", "--", "b"}, nullptr, {}},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const char* word : c.words) label += std::string(word) + " ";
    SCOPED_TRACE(label);
    const auto parsed = Parse(c.words);
    ASSERT_EQ(std::holds_alternative<cli::Options>(parsed), c.script != nullptr);
    if (c.script == nullptr) {
      EXPECT_NE(std::get<cli::UsageError>(parsed).message.find("after --"), std::string::npos);
      continue;
    }
    const cli::Options& options = std::get<cli::Options>(parsed);
    EXPECT_EQ(options.scriptPath, c.script);
    EXPECT_EQ(options.programArguments, c.arguments);
  }
}

}  // namespace
