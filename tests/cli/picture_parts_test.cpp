// The parts of a picture that a renderer cannot check for us: escaping of every text that goes into
// SVG and HTML, the colour rule, and which rows of a panel count as changed.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "cli/pictures/art_panel.h"
#include "cli/pictures/colours.h"
#include "cli/pictures/markup.h"
#include "cli/pictures/run_report.h"

namespace {

struct EscapeCase {
  std::string text;
  std::string escaped;
};

TEST(PictureMarkup, EscapesMarkupAndReplacesWhatXmlCannotHold) {
  // The five markup characters become entities, well-formed UTF-8 passes through, and what XML
  // cannot hold becomes U+FFFD (EF BF BD). Ill-formed input is replaced byte by byte, so ED A0 80
  // gives three replacements. U+FFFE, well-formed but not allowed, gives one.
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
  // At most two decimals with trailing zeros dropped: 2 prints with no point and 1/3 prints 0.33.
  // -0.001 rounds to zero and prints with no sign, and an infinite value prints as 0.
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
  // Kind 1 reads four percentages, clamped to 0..100, as cyan, magenta, yellow and black, so
  // {-20,300,0,0} becomes full magenta only, #f0f. Kind 5 reads red, green and blue as 0..1, so
  // 0.2 each gives 51, #333. Doubled digits shorten to three, #ffcc19 does not. Kind 6 means none;
  // 0 and 9 mean unknown.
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

// Each flag in `changed` must line up with a row, so this works only if MarkChangedRows has given
// the vector one flag per row.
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
  // Both flag vectors start empty and are reused by the later calls. The test relies on each call
  // writing exactly one flag per row of its side, not appending.
  cli::MarkChangedRows(beforeRows, afterRows, beforeChanged, afterChanged);
  // One of the two fills moved past the other; the stroke and the contents stayed.
  EXPECT_EQ(Marked(beforeRows, beforeChanged).size(), 1u);
  EXPECT_EQ(Marked(afterRows, afterChanged).size(), 1u);

  sim::StyleValue hidden = before;
  // Hiding only the stroke marks only its row, whose text shows its place in the stack and its
  // width.
  hidden.paints[2].visible = false;
  cli::MarkChangedRows(beforeRows, cli::PanelRows(hidden), beforeChanged, afterChanged);
  EXPECT_EQ(Marked(beforeRows, beforeChanged), std::vector<std::string>{"[2] Stroke 3 pt"});

  // Identical rows on both sides mark nothing.
  cli::MarkChangedRows(beforeRows, beforeRows, beforeChanged, afterChanged);
  EXPECT_EQ(Marked(beforeRows, beforeChanged), std::vector<std::string>{});
}

TEST(PicturePanel, RowsFollowTheStackWithTheContentsInPlace) {
  sim::StyleValue style;
  style.name = "Gold";
  style.unnamed = false;
  // The expected rows run in this order: the style's name, the effects before the paints, each
  // paint followed by its own effects, and the Contents row after as many paints as `contents`
  // counts. Then come the effects after the paints. An empty effect name reads as (null name).
  style.pre = {{"Shadow", true}};
  style.paints = {sim::MakeFill(sim::Colour(1, 0, 0, 0, 0), true, {{"Grain", false}}),
                  sim::MakeStroke(sim::NoColour(), 2, false)};
  style.contents = 1;
  style.focusStroke = 1;  // the fill has no focus set: the topmost fill has it
  style.post = {{"", true, true}};
  std::vector<std::string> texts;
  for (const cli::PanelRow& row : cli::PanelRows(style)) {
    // Folding the hidden and focus flags into the text lets one comparison check all three.
    texts.push_back((row.hidden ? "-" : "+") + row.text + (row.focus ? " *" : ""));
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{"+style \"Gold\"", "+fx Shadow", "+[0] Fill *", "-fx Grain",
                                      "+Contents", "-[1] Stroke 2 pt, no colour *", "+fx (null name)"}));
}

// An edit of "Disc" that changed its appearance, as the runner reports it.
void Edit(cli::RunReport& report, int index) {
  cli::CommandOutcome outcome;
  outcome.line = {"addFill", std::nullopt, "Disc"};
  sim::StyleValue before;
  // Before holds `index` equal fills and after holds one more. So every call is an edit that
  // changed the appearance, and later edits carry longer panels, which lets the byte limit take
  // effect.
  before.paints.assign(static_cast<std::size_t>(index), sim::MakeFill(sim::Colour(5, 1, 0, 0)));
  sim::StyleValue after = before;
  after.paints.push_back(sim::MakeFill(sim::Colour(5, 1, 0, 0)));
  outcome.before = before;
  outcome.appearance = after;
  outcome.showsAnswer = false;
  report.CommandBegins(outcome.line);
  report.Command(outcome);
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Steps one byte past each match, so overlapping matches are counted too.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(RunReport, ALongRunIsListedUpToItsLimitsAndSaysSo) {
  // Only 3 commands and 1 figure may be listed, so five edits give three items and one before
  // figure. The summary still counts all five and says how many were left out.
  cli::RunReport report(nullptr, "run.txt", {.commands = 3, .figures = 1});
  for (int i = 0; i < 5; ++i) Edit(report, i);
  const std::string page = report.Html();
  EXPECT_EQ(Count(page, "<li>"), 3u);
  EXPECT_EQ(Count(page, "<figcaption>before</figcaption>"), 1u);
  EXPECT_NE(page.find("5 commands, 5 edits (5 changed an appearance)"), std::string::npos);
  EXPECT_NE(page.find("The report lists the first 3 commands; 2 more ran after them."), std::string::npos);
  EXPECT_NE(page.find("drawn for the first 1 edits and shows; 2 later ones"), std::string::npos);
}

TEST(RunReport, ListingStopsAtItsSizeWhateverTheCommandsPrint) {
  // The command and figure limits are far above 50, so only the 4000-byte limit can stop the
  // listing. The page may run 20000 bytes past it for the text around the listing.
  cli::RunReport report(nullptr, "run.txt", {.commands = 100, .figures = 100, .bytes = 4000});
  for (int i = 0; i < 50; ++i) Edit(report, i);
  const std::string page = report.Html();
  const std::size_t listed = Count(page, "<li>");
  EXPECT_GT(listed, 0u);
  EXPECT_LT(listed, 50u);
  EXPECT_LT(page.size(), 4000u + 20000u);
  EXPECT_NE(page.find("more ran after them"), std::string::npos);
}

TEST(RunReport, AFailureEndsThePageEscaped) {
  // These are default limits, and the angle brackets in the file name must come out escaped in the
  // title.
  cli::RunReport report(nullptr, "<run>.txt", {});
  Edit(report, 0);
  report.Failed("run.txt:2: unknown art '<b>'");
  const std::string page = report.Html();
  EXPECT_NE(page.find("The run failed"), std::string::npos);
  EXPECT_NE(page.find("Failed: run.txt:2: unknown art &#39;&lt;b&gt;&#39;</p>"), std::string::npos);
  EXPECT_NE(page.find("<title>selvane-host: &lt;run&gt;.txt</title>"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
}

}  // namespace
