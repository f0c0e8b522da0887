// "did you mean ...?": which misspellings find which name, and which words are too far from any.
#include "cli/commands/nearest_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/commands/command_table.h"

namespace {

struct Case {
  const char* word;
  const char* expected;  // "" when no name is near enough
};

TEST(NearestName, FindsTheCommandALikelyMisspellingMeant) {
  const Case cases[] = {
      {"movePaintUP", "movePaintUp"},       // letter case only
      {"movepaintup", "movePaintUp"},       // letter case only, several letters
      {"MOVEPAINTDOWN", "movePaintDown"},   // every letter's case
      {"movePaintUpp", "movePaintUp"},      // one letter too many
      {"movePantUp", "movePaintUp"},        // one letter missing
      {"moevPaintUp", "movePaintUp"},       // two neighbours swapped
      {"addFil", "addFill"},                // short names: one edit
      {"addStorke", "addStroke"},           // a swap in the middle
      {"getStyleStrin", "getStyleString"},  //
      {"shwo", "show"},                     // the program's own commands too
      {"lst", "list"},                      //
      {"addfill", "addFill"},               // nearer by case than addStroke is by letters
      {"removePaints", "removePaint"},      //
      {"frobnicate", ""},                   // far from every name
      {"x", ""},                            // too short to say
      {"", ""},                             //
      {"paint", ""},                        // a part of many names is none of them
      {"getArtTyp", "getArtType"},
  };
  for (const Case& c : cases) {
    const std::string expected = *c.expected ? std::string("did you mean '") + c.expected + "'?" : "";
    EXPECT_EQ(cli::CommandSuggestion(c.word), expected) << c.word;
  }
}

TEST(NearestName, AmongEquallyNearNamesTheFirstOfferedWins) {
  cli::NearestName nearest("Dsc");
  for (const char* name : {"Layer 1", "Disc", "Desc", "Dsc2"}) nearest.Offer(name);
  EXPECT_EQ(nearest.Best(), "Disc");
}

TEST(NearestName, CaseCostsLessThanALetter) {
  EXPECT_EQ(cli::NameDistance("addFill", "addfill"), 1u);
  EXPECT_EQ(cli::NameDistance("addFill", "addFil"), 8u);
  EXPECT_EQ(cli::NameDistance("ab", "ba"), 8u);
  EXPECT_EQ(cli::NameDistance("", "abc"), 24u);
  EXPECT_LT(cli::NameDistance("Text box", "Text Box"), cli::NameDistance("Text box", "Text Bot"));
}

// A document of long names costs a bounded amount per name: names beyond the longest compared are skipped.
TEST(NearestName, LongNamesAreNotCompared) {
  const std::string longName(cli::NearestName::kLongest + 1, 'a');
  cli::NearestName nearest(longName.substr(0, longName.size() - 1) + "b");
  nearest.Offer(longName);
  EXPECT_FALSE(nearest.Best().has_value());
  cli::NearestName tooLong(longName);
  tooLong.Offer(longName.substr(1));
  EXPECT_FALSE(tooLong.Best().has_value());
}

}  // namespace
