// The parts of a picture that a renderer cannot check for us: escaping of every text that goes into
// SVG and HTML, the colour rule, and which rows of a panel count as changed.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "cli/pictures/art_panel.h"
#include "cli/pictures/colours.h"
#include "cli/pictures/markup.h"

namespace {

struct EscapeCase {
  std::string text;
  std::string escaped;
};

TEST(PictureMarkup, EscapesMarkupAndReplacesWhatXmlCannotHold) {
  const std::vector<EscapeCase> cases = {
      {"plain", "plain"},
      {"<&\"'>", "&lt;&amp;&quot;&#39;&gt;"},
      {"]]><script>", "]]&gt;&lt;script&gt;"},
      {"Κύκλος 🎨", "Κύκλος 🎨"},                  // valid UTF-8 passes unchanged
      {"tab\tline\nret\r", "tab\tline\nret\r"},  // the three controls XML allows
      {std::string("a\0b", 3),
       "a\xEF\xBF\xBD"
       "b"},                                                     // NUL
      {"\x01\x1F\x7F", "\xEF\xBF\xBD\xEF\xBF\xBD\x7F"},          // controls below 0x20; DEL is allowed
      {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // bytes that never start a character
      {"\xC3", "\xEF\xBF\xBD"},                                  // a sequence cut short at the end
      {"\xC3(", "\xEF\xBF\xBD("},                                // a lead byte without its continuation
      {"\xC0\xBC", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an over-long '<' does not slip through
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a UTF-16 surrogate
      {"\xEF\xBF\xBE", "\xEF\xBF\xBD"},                          // U+FFFE, not a character in XML
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
  };
  for (const EscapeCase& c : cases) EXPECT_EQ(cli::markup::Escaped(c.text), c.escaped) << c.text;
}

TEST(PictureMarkup, NumbersAreShort) {
  EXPECT_EQ(cli::markup::Number(2), "2");
  EXPECT_EQ(cli::markup::Number(0.5), "0.5");
  EXPECT_EQ(cli::markup::Number(1.0 / 3), "0.33");
  EXPECT_EQ(cli::markup::Number(-0.001), "0");
  EXPECT_EQ(cli::markup::Number(1.0 / 0.0), "0");
}

struct ColourCase {
  ColourRecord colour;
  cli::ColourShown shown;
  std::string hex;
};

TEST(PictureColours, EachKindFollowsTheDocumentedRule) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const std::vector<ColourCase> cases = {
      {{1, 0, {0, 0, 0, 0}}, cli::ColourShown::kColour, "#fff"},
      {{1, 0, {0, 0, 0, 100}}, cli::ColourShown::kColour, "#000"},
      {{1, 0, {0, 100, 100, 0}}, cli::ColourShown::kColour, "#f00"},
      {{1, 0, {0, 20, 90, 0}}, cli::ColourShown::kColour, "#ffcc19"},
      {{1, 0, {0, 0, 0, 50}}, cli::ColourShown::kColour, "#808080"},
      {{1, 0, {-20, 300, 0, 0}}, cli::ColourShown::kColour, "#f0f"},  // clamped to 0..100
      {{5, 0, {1, 0, 0, 0}}, cli::ColourShown::kColour, "#f00"},
      {{5, 0, {0.2f, 0.2f, 0.2f, 0}}, cli::ColourShown::kColour, "#333"},
      {{5, 0, {2, -1, kNaN, 0}}, cli::ColourShown::kColour, "#f00"},  // clamped; NaN counts as 0
      {{6, 0, {1, 1, 1, 1}}, cli::ColourShown::kNone, ""},
      {{0, 0, {1, 1, 1, 1}}, cli::ColourShown::kUnknown, ""},
      {{9, 0, {1, 1, 1, 1}}, cli::ColourShown::kUnknown, ""},
  };
  for (const ColourCase& c : cases) {
    const cli::ShownColour shown = cli::ShowColour(c.colour);
    EXPECT_EQ(shown.shown, c.shown) << "kind " << c.colour.kind;
    EXPECT_EQ(shown.hex, c.hex) << "kind " << c.colour.kind;
  }
}

std::vector<std::string> Marked(const std::vector<cli::PanelRow>& rows, const std::vector<bool>& changed) {
  std::vector<std::string> marked;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (changed[i]) marked.push_back(rows[i].text);
  }
  return marked;
}

TEST(PicturePanel, OnlyTheRowsThatChangedAreMarked) {
  sim::StyleValue before;
  before.paints = {sim::MakeFill(sim::Colour(5, 1, 0, 0)), sim::MakeFill(sim::Colour(5, 0, 0, 1)),
                   sim::MakeStroke(sim::Colour(5, 0, 0, 0), 3)};
  before.contents = 3;
  before.focusFill = 0;
  sim::StyleValue after = before;
  std::swap(after.paints[0], after.paints[1]);  // movePaintDown 0; the focus goes with the fill
  after.focusFill = 1;
  std::vector<bool> beforeChanged;
  std::vector<bool> afterChanged;
  const auto beforeRows = cli::PanelRows(before);
  const auto afterRows = cli::PanelRows(after);
  cli::MarkChangedRows(beforeRows, afterRows, beforeChanged, afterChanged);
  // One of the two fills moved past the other; the stroke and the contents stayed.
  EXPECT_EQ(Marked(beforeRows, beforeChanged).size(), 1u);
  EXPECT_EQ(Marked(afterRows, afterChanged).size(), 1u);

  sim::StyleValue hidden = before;
  hidden.paints[2].visible = false;
  cli::MarkChangedRows(beforeRows, cli::PanelRows(hidden), beforeChanged, afterChanged);
  EXPECT_EQ(Marked(beforeRows, beforeChanged), std::vector<std::string>{"[2] Stroke 3 pt"});

  cli::MarkChangedRows(beforeRows, beforeRows, beforeChanged, afterChanged);
  EXPECT_EQ(Marked(beforeRows, beforeChanged), std::vector<std::string>{});
}

TEST(PicturePanel, RowsFollowTheStackWithTheContentsInPlace) {
  sim::StyleValue style;
  style.name = "Gold";
  style.unnamed = false;
  style.pre = {{"Shadow", true}};
  style.paints = {sim::MakeFill(sim::Colour(1, 0, 0, 0, 0), true, {{"Grain", false}}),
                  sim::MakeStroke(sim::NoColour(), 2, false)};
  style.contents = 1;
  style.focusStroke = 1;  // the fill has no focus set: the topmost fill has it
  style.post = {{"", true, true}};
  std::vector<std::string> texts;
  for (const cli::PanelRow& row : cli::PanelRows(style)) {
    texts.push_back((row.hidden ? "-" : "+") + row.text + (row.focus ? " *" : ""));
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{"+style \"Gold\"", "+fx Shadow", "+[0] Fill *", "-fx Grain",
                                      "+Contents", "-[1] Stroke 2 pt, no colour *", "+fx (null name)"}));
}

}  // namespace
