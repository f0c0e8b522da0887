/*
 * Tests ParseCommandLine, which reads one script line into a command name, an optional argument
 * and an optional @art, or reports it blank or malformed, and FormatCommandLine, whose text must
 * parse back to the same fields.
 */
#include "cli/commands/command_line.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

// nullopt means no argument or no @art was written; an empty string means one was written empty,
// as with a bare @ or "".
struct GoodLine {
  const char* text;
  const char* name;
  std::optional<std::string> argument;
  std::optional<std::string> art;
};

TEST(CommandLine, ReadsNameArgumentAndArt) {
  const GoodLine cases[] = {
      {"getArtType", "getArtType", std::nullopt, std::nullopt},
      {"  movePaintUp   1   @Disc  ", "movePaintUp", "1", "Disc"},
      {"focusPaint -1", "focusPaint", "-1", std::nullopt},
      {"getArtType @Disc", "getArtType", std::nullopt, "Disc"},
      {"getArtType @\"Text Box\"", "getArtType", std::nullopt, "Text Box"},
      {"getArtType @'Text Box'", "getArtType", std::nullopt, "Text Box"},
      {"getArtType @", "getArtType", std::nullopt, ""},
      {"x \"\"", "x", "", std::nullopt},
      {"x 'a \"b\"'", "x", "a \"b\"", std::nullopt},
      {R"(x "a \"b\" \\ c")", "x", R"(a "b" \ c)", std::nullopt},
      {R"(x "a\nb")", "x", R"(a\nb)", std::nullopt},
      {"x pre#1", "x", "pre#1", std::nullopt},
      {"x 1 # a comment @Disc", "x", "1", std::nullopt},
      {"x \"# not a comment\"", "x", "# not a comment", std::nullopt},
      {"x ab\"c d\"e", "x", "abc de", std::nullopt},
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedLine parsed = ParseCommandLine(c.text);
    // get_if yields null when the line came back blank or as an error, which fails this case's
    // ASSERT.
    const auto* line = std::get_if<CommandLine>(&parsed);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->name, c.name);
    EXPECT_EQ(line->argument, c.argument);
    EXPECT_EQ(line->art, c.art);
  }
}

TEST(CommandLine, SkipsBlankAndCommentLines) {
  for (const char* text : {"", "   ", "\t", "# only a comment", "   # indented comment", "\r"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(std::holds_alternative<BlankLine>(ParseCommandLine(text)));
  }
}

TEST(CommandLine, ReportsMalformedLines) {
  // Columns count from 1: in removePaint "0 @Disc the quote follows the 11-letter name and one
  // blank, so it is column 13.
  const std::pair<const char*, const char*> cases[] = {
      {"removePaint \"0 @Disc", "unterminated \" quote starting at column 13"},
      {"x 'open", "unterminated ' quote starting at column 3"},
      {"@Disc getArtType", "a line starts with the command name, not with @Disc"},
      {"\"\" 1", "empty command name"},
      {"movePaintUp 1 2",
       "more than one argument after 'movePaintUp'; quote an argument that contains blanks"},
      {"movePaintUp @Disc 1", "the @art comes last on the line"},
      {"movePaintUp 1 @A @B", "more than one @art on the line"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    const ParsedLine parsed = ParseCommandLine(text);
    const auto* error = std::get_if<LineError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, message);
  }
}

TEST(CommandLine, FormattedLinesReadBackUnchanged) {
  // Each case needs quoting on the way out: blanks, a tab, a leading # or @, quotes, backslashes
  // or an empty string.
  const CommandLine cases[] = {
      {"getArtType", std::nullopt, std::nullopt},
      {"movePaintUp", "1", "Disc"},
      {"x", "", ""},
      {"x", "two words", "Text Box"},
      {"x", "#hash", "@at"},
      {"x", R"(quote " and \ backslash)", "it's"},
      {"x", "@", "#"},
      {"with space", "tab\there", std::nullopt},
  };
  for (const CommandLine& command : cases) {
    const std::string text = FormatCommandLine(command);
    SCOPED_TRACE(text);
    const ParsedLine parsed = ParseCommandLine(text);
    const auto* line = std::get_if<CommandLine>(&parsed);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->name, command.name);
    EXPECT_EQ(line->argument, command.argument);
    EXPECT_EQ(line->art, command.art);
  }
}

}  // namespace
}  // namespace cli
