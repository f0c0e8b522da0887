// Text between the host's UTF-8 and the script engine's surrogate pairs.
#include <gtest/gtest.h>

#include <string>

#include "cli/io/file_reading.h"
#include "cli/program/script_engine.h"

namespace {

struct Pair {
  const char* label;
  std::string utf8;
  std::string engine;
};

// U+1F3A8 is F0 9F 8E A8 in UTF-8 and the pair D83C DFA8 for the engine.
const Pair kPairs[] = {
    {"plain", "Palette 1", "Palette 1"},
    {"two and three bytes", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
    {"beyond U+FFFF", "\xF0\x9F\x8E\xA8", "\xED\xA0\xBC\xED\xBE\xA8"},
    {"in the middle", "a\xF0\x9F\x8E\xA8z", "a\xED\xA0\xBC\xED\xBE\xA8z"},
    {"twice in a row", "\xF0\x9F\x8E\xA8\xF0\x9F\x8E\xA8",
     "\xED\xA0\xBC\xED\xBE\xA8\xED\xA0\xBC\xED\xBE\xA8"},
    {"highest code point", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
    {"empty", "", ""},
};

TEST(ScriptText, ConvertsBothWays) {
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(pair.label);
    EXPECT_EQ(cli::ToEngineText(pair.utf8), pair.engine);
    EXPECT_EQ(cli::FromEngineText(pair.engine), pair.utf8);
  }
}

TEST(ScriptText, LeavesWhatIsNotAPairOrACharacterAsItIs) {
  const char* const kept[] = {
      "\xED\xA0\xBC",              // a high half alone
      "\xED\xBE\xA8\xED\xA0\xBC",  // low before high
      "\xED\xA0\xBC"
      "a",                 // a high half followed by a letter
      "\xED\xA0",          // cut short
      "\xF0\x9F\x8E",      // a four-byte sequence cut short
      "\xF5\x80\x80\x80",  // beyond U+10FFFF
      "\xF0\x8F\xBF\xBF",  // an overlong form of a three-byte character
  };
  for (const char* text : kept) {
    SCOPED_TRACE(::testing::PrintToString(std::string(text)));
    EXPECT_EQ(cli::FromEngineText(text), text);
    EXPECT_EQ(cli::ToEngineText(text), text);
  }
}

// Every message quotes input through Excerpt: whatever the bytes, the result is valid UTF-8, whole
// characters and whole escapes only, at most `max` bytes before the "...".
TEST(ScriptText, ExcerptsAreShortValidUtf8) {
  const struct {
    const char* label;
    std::string text;
    std::size_t max;
    std::string shown;
  } cases[] = {
      {"short text as it is", "Caf\xC3\xA9", 60, "Caf\xC3\xA9"},
      {"control characters", "a\nb\tc\x7F", 60, "a?b?c?"},
      {"Latin-1 byte", "Caf\xE9", 60, "Caf\\xE9"},
      {"lone continuation byte", "\x80x", 60, "\\x80x"},
      {"overlong encoding", "\xC0\xAF", 60, "\\xC0\\xAF"},
      {"sequence cut short", "\xE2\x82", 60, "\\xE2\\x82"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 60, "\\xF4\\x90\\x80\\x80"},
      {"lone high surrogate", "\xED\xA0\x80z", 60, "\\uD800z"},
      {"lone low surrogate", "\xED\xBF\xBF", 60, "\\uDFFF"},
      {"cut before a character", "ab\xE2\x82\xAC", 4, "ab..."},
      {"cut before an escape", "abc\xFF", 5, "abc..."},
      {"cut exactly at the end", "abcd", 4, "abcd"},
      {"cut after the limit", "abcde", 4, "abcd..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(cli::Excerpt(c.text, c.max), c.shown);
  }
}

}  // namespace
