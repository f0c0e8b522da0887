// Effect names of every length reach the style description whole: a line is built in a fixed room
// unless its name is too long for it, and the texts on both sides of that edge must read the same.
#include <gtest/gtest.h>

#include <string>

#include "support/scripting_host.h"

namespace {

class LongNamesTest : public test_support::ScriptingHostTest,
                      public ::testing::WithParamInterface<std::size_t> {};

// Names made of a repeated pattern with a distinct end, so a line cut short or run together shows.
std::string NameOfLength(std::size_t length, char tag) {
  std::string name;
  for (std::size_t i = 0; i + 1 < length; ++i) {
    name.push_back(static_cast<char>('a' + i % 26));
  }
  name.push_back(tag);
  return name;
}

TEST_P(LongNamesTest, DescriptionCarriesEveryNameWhole) {
  const std::size_t length = GetParam();
  const std::string pre = NameOfLength(length, 'P');
  const std::string own = NameOfLength(length, 'F');
  const std::string post = NameOfLength(length, 'Q');
  sim::StyleValue style;
  style.pre = {{pre, true}};
  style.paints = {sim::MakeFill(sim::Colour(5, 1.0f, 0.0f, 0.0f), true, {{own, false}})};
  style.post = {{post, true}};
  const ArtHandle art = AddArt(style);

  EXPECT_EQ(Run("getStyleString", art), "+" + pre + "\r+[Fill]\r\t-" + own + "\r+" + post + "\r");
}

INSTANTIATE_TEST_SUITE_P(AroundTheInlineRoom, LongNamesTest,
                         ::testing::Values(125u, 126u, 127u, 128u, 4000u));

}  // namespace
