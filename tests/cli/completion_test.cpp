// Tab at the prompt: what replaces the word before the cursor, or which names are shown.
#include "cli/io/completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const cli::CompletionNames kNames{
    {"getArtType", "getStyleString", "movePaintUp", "movePaintDown", "quit"},
    {"Square", "Text Box", "Text Frame", "Say \"hi\"", "Κύκλος", "Κύβος", "#1"}};

struct Case {
  const char* before;  // the line up to the cursor
  std::size_t replaced;
  const char* text;
};

TEST(Completion, CompletesCommandsAndArtsQuotedAsTheLineReadsThem) {
  const Case cases[] = {
      {"getSt", 5, "getStyleString "},
      {"  q", 1, "quit "},
      {"movePaint", 9, "movePaint"},  // the names share no more: listed instead (below)
      {"movePaintD", 10, "movePaintDown "},
      {"getStyleString @Sq", 3, "@Square "},
      {"getStyleString @\"Sq", 4, "@Square "},
      {"getStyleString @Te", 3, "@\"Text "},  // shared as far as it goes, the quote left open
      {"getStyleString @\"Text B", 8, "@\"Text Box\" "},
      {"getStyleString @'Text F", 8, "@\"Text Frame\" "},
      {"show @Say", 4, "@\"Say \\\"hi\\\"\" "},
      {"show @Κύκ", 7, "@Κύκλος "},
      {"show @#", 2, "@\"#1\" "},
      {"removePaint 0 @Sq", 3, "@Square "},
  };
  for (const Case& c : cases) {
    const cli::Completion completion = cli::Complete(c.before, kNames);
    if (std::string(c.before) == "movePaint") {
      EXPECT_TRUE(completion.text.empty());
      EXPECT_EQ(completion.choices, (std::vector<std::string>{"movePaintDown", "movePaintUp"}));
      continue;
    }
    EXPECT_EQ(completion.replaced, c.replaced) << c.before;
    EXPECT_EQ(completion.text, c.text) << c.before;
    EXPECT_TRUE(completion.choices.empty()) << c.before;
  }
}

TEST(Completion, LeavesOtherWordsAlone) {
  for (const char* before : {"getStyleString 1", "nosuch", "show @Nobody", "removePaint \"0 @S"}) {
    const cli::Completion completion = cli::Complete(before, kNames);
    EXPECT_TRUE(completion.text.empty()) << before;
    EXPECT_TRUE(completion.choices.empty()) << before;
  }
}

TEST(Completion, ListsSeveralWhenTheyShareNoMore) {
  EXPECT_EQ(cli::Complete("show @Κύ", kNames).choices, (std::vector<std::string>{"Κύβος", "Κύκλος"}));
  EXPECT_EQ(cli::Complete("show @", kNames).choices.size(), 7u);
}

}  // namespace
