// The command processor, driven through the module's entry point: argument resolution, the editing
// commands it runs itself, names that match nothing, and what it gives back to the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/scripting_host.h"

namespace {

using sim::Colour;
using sim::EffectValue;
using sim::MakeFill;
using sim::MakeStroke;
using sim::NoColour;
using sim::PaintValue;
using sim::StyleValue;

// Effects carry a name and a visibility flag, and these two helpers differ only in that flag, so a
// style can mix shown and hidden effects without spelling out the struct.
EffectValue Shown(const std::string& name) { return {name, true}; }
EffectValue Hidden(const std::string& name) { return {name, false}; }

// The three paints differ in kind, colour and effects. Every reordering, removal or effect move
// therefore gives a style that compares unequal to ThreePaints(), and the tables below can tell
// the outcomes apart.
const PaintValue kTopFill = MakeFill(Colour(5, 1.0f, 0.0f, 0.0f), true, {Shown("Grain")});
const PaintValue kMiddleStroke = MakeStroke(Colour(5, 0.0f, 0.0f, 1.0f), 2.0f);
const PaintValue kBottomFill = MakeFill(Colour(5, 0.0f, 1.0f, 0.0f), true, {Shown("Blur"), Hidden("Glow")});

// Three paint fields with the contents between the first two, and effects everywhere.
StyleValue ThreePaints() {
  StyleValue style;
  style.pre = {Shown("Warp")};
  style.paints = {kTopFill, kMiddleStroke, kBottomFill};
  style.post = {Shown("Shadow"), Hidden("Bevel")};
  // The contents position counts paint slots from the top. 1 puts it below paint 0 and above paint
  // 1, and it ranges from 0, above every paint, to the number of paints, below them all.
  style.contents = 1;
  return style;
}

StyleValue WithPaints(std::vector<PaintValue> paints, int32_t contents) {
  // Starting from ThreePaints keeps its pre and post effects, so an expected style built here
  // differs from the start only in its paints and contents position.
  StyleValue style = ThreePaints();
  style.paints = std::move(paints);
  style.contents = contents;
  return style;
}

// Two colourless paints around the contents.
StyleValue ContentsOnly() {
  StyleValue style;
  // A colourless fill above the contents and a colourless stroke below it, with no effects, is the
  // arrangement the contents moves treat as showing only the contents for art type 1.
  style.paints = {MakeFill(NoColour()), MakeStroke(NoColour())};
  style.contents = 1;
  return style;
}

// Adds to ScriptingHostTest one helper that runs a command on a new art and judges the style it
// ends with; the parameterised suites below all go through it.
class ProcessorTest : public test_support::ScriptingHostTest {
 protected:
  // Runs the command on a fresh art wearing `before` and checks the appearance it ends with. Without an
  // expected style the art must keep its very style; with one it must wear a new style equal to it.
  void ExpectOutcome(const char* command, const std::string& argument, const StyleValue& before,
                     const std::optional<StyleValue>& after, int16_t type = 1) {
    // Loops and parameterised tables call this helper many times, so the trace puts the command
    // and its quoted argument on every failure it reports.
    SCOPED_TRACE(std::string(command) + " \"" + argument + "\"");
    const ArtHandle art = AddArt(before, type);
    // The handle is taken before the run because a rebuild is judged by a new handle, not by the
    // value: several cases expect a new style equal to the old one.
    const ArtStyleHandle handleBefore = document().StyleHandleOf(art);

    // The editing commands answer the empty string whatever they do, so only the art's style shows
    // their effect.
    EXPECT_EQ(Run(command, art, argument), "");

    if (after) {
      EXPECT_NE(document().StyleHandleOf(art), handleBefore) << "expected a rebuilt style";
      EXPECT_EQ(document().StyleOf(art), *after);
    } else {
      EXPECT_EQ(document().StyleHandleOf(art), handleBefore) << "expected no rebuild";
      EXPECT_EQ(document().StyleOf(art), before);
    }
  }
};

// ---- argument resolution

struct IndexCase {
  const char* argument;
  std::optional<int32_t> removed;  // the paint field "removePaint" takes out, if any
};

class PaintIndexTest : public ProcessorTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(PaintIndexTest, ResolvesAgainstThreePaintFields) {
  const IndexCase& c = GetParam();
  std::optional<StyleValue> after;
  if (c.removed) {
    after = ThreePaints();
    after->paints.erase(after->paints.begin() + *c.removed);
    // Removing paint 0, which sits above the contents, moves the contents up to slot 0. Removing
    // paint 1 or 2, both below it, leaves it at 1.
    after->contents = *c.removed < 1 ? 0 : 1;
  }
  ExpectOutcome("removePaint", c.argument, ThreePaints(), after);
}

// Indices count from the top and fractions are cut toward zero, so "1.9" names paint 1 and "-0.5"
// paint 0. "-1" names the last paint, index 2, yet "-2" and "3" name none. Text that is not a
// number, the empty string, nan, infinity and very large values such as 1e20 resolve nothing, and
// the art keeps its style.
INSTANTIATE_TEST_SUITE_P(Arguments, PaintIndexTest,
                         ::testing::Values(IndexCase{"0", 0}, IndexCase{"1", 1}, IndexCase{"2", 2},
                                           IndexCase{"-1", 2}, IndexCase{"3", std::nullopt},
                                           IndexCase{"-2", std::nullopt}, IndexCase{"1.9", 1},
                                           IndexCase{"-0.5", 0}, IndexCase{"abc", std::nullopt},
                                           IndexCase{"", std::nullopt}, IndexCase{"nan", std::nullopt},
                                           IndexCase{"inf", std::nullopt}, IndexCase{"1e20", std::nullopt},
                                           IndexCase{"3.4028235e38", std::nullopt}));

TEST_F(ProcessorTest, NoIndexResolvesOnAStyleWithoutPaintFields) {
  StyleValue noPaints;
  noPaints.pre = {Shown("Warp")};
  noPaints.post = {Shown("Shadow")};
  // With no paints neither index 0 nor -1 resolves, so every command taking a paint index leaves
  // the style alone. That includes moveLastEffectToPaint, although the style has a post effect it
  // could move.
  for (const char* command :
       {"removePaint", "movePaintTop", "movePaintUp", "movePaintBottom", "movePaintDown", "focusPaint",
        "removeEffectsOfPaint", "moveLastEffectToPaint"}) {
    for (const char* argument : {"0", "-1"}) {
      ExpectOutcome(command, argument, noPaints, std::nullopt);
    }
  }
}

// ---- the editing commands the processor runs itself

struct EditCase {
  const char* label;
  const char* command;
  const char* argument;
  StyleValue before;
  std::optional<StyleValue> after;  // nullopt: the art keeps its style
  // Art type 1 unless a case says otherwise; the contents-only rule depends on it.
  int16_t artType = 1;
};

class EditingRowTest : public ProcessorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditingRowTest, EndsWithTheExpectedAppearance) {
  const EditCase& c = GetParam();
  ExpectOutcome(c.command, c.argument, c.before, c.after, c.artType);
}

// Takes the style by value and returns the edited copy. The edit is a plain function pointer, so
// the lambdas in the tables must not capture anything.
StyleValue Edited(StyleValue style, void (*edit)(StyleValue&)) {
  edit(style);
  return style;
}

StyleValue ContentsAt(int32_t position) {
  // ThreePaints has three paints, so positions run from 0, above the top fill, to 3, below the
  // bottom fill.
  StyleValue style = ThreePaints();
  style.contents = position;
  return style;
}

// A move leaves the contents beside the paints that stay put. Taking the bottom fill to the top of
// top fill, contents, stroke, bottom fill gives bottom fill, top fill, contents, stroke, so
// contents goes from 1 to 2. movePaintTop and movePaintBottom apply a new style even when the
// paint is already there. movePaintUp on the top paint, movePaintDown on the last one and an index
// past the end leave the old style in place.
const std::vector<EditCase> kPaintMoves = {
    {"top_from_bottom", "movePaintTop", "2", ThreePaints(),
     WithPaints({kBottomFill, kTopFill, kMiddleStroke}, 2)},
    {"top_from_top", "movePaintTop", "0", ThreePaints(), ThreePaints()},
    {"up", "movePaintUp", "1", ThreePaints(), WithPaints({kMiddleStroke, kTopFill, kBottomFill}, 2)},
    {"up_at_top", "movePaintUp", "0", ThreePaints(), std::nullopt},
    {"up_past_the_end", "movePaintUp", "3", ThreePaints(), std::nullopt},
    {"bottom_from_top", "movePaintBottom", "0", ThreePaints(),
     WithPaints({kMiddleStroke, kBottomFill, kTopFill}, 0)},
    {"bottom_from_bottom", "movePaintBottom", "-1", ThreePaints(), ThreePaints()},
    {"down", "movePaintDown", "1", ThreePaints(), WithPaints({kTopFill, kBottomFill, kMiddleStroke}, 1)},
    {"down_at_bottom", "movePaintDown", "-1", ThreePaints(), std::nullopt},
    {"remove", "removePaint", "1", ThreePaints(), WithPaints({kTopFill, kBottomFill}, 1)},
};

// moveContentsTop and moveContentsBottom always apply a new style. moveContentsUp and
// moveContentsDown do nothing at the ends and otherwise shift one slot, from 1 to 0 or 2. A style
// of art type 1 showing only its contents ignores all four moves, while the same style on art type
// 2 still moves.
const std::vector<EditCase> kContentsMoves = {
    {"top", "moveContentsTop", "", ThreePaints(), ContentsAt(0)},
    {"top_already_there_still_rebuilds", "moveContentsTop", "", ContentsAt(0), ContentsAt(0)},
    {"bottom", "moveContentsBottom", "", ThreePaints(), ContentsAt(3)},
    {"bottom_already_there_still_rebuilds", "moveContentsBottom", "", ContentsAt(3), ContentsAt(3)},
    {"up", "moveContentsUp", "", ThreePaints(), ContentsAt(0)},
    {"up_at_top", "moveContentsUp", "", ContentsAt(0), std::nullopt},
    {"down", "moveContentsDown", "", ThreePaints(), ContentsAt(2)},
    {"down_at_bottom", "moveContentsDown", "", ContentsAt(3), std::nullopt},
    {"contents_only_top", "moveContentsTop", "", ContentsOnly(), std::nullopt},
    {"contents_only_bottom", "moveContentsBottom", "", ContentsOnly(), std::nullopt},
    {"contents_only_up", "moveContentsUp", "", ContentsOnly(), std::nullopt},
    {"contents_only_down", "moveContentsDown", "", ContentsOnly(), std::nullopt},
    {"group_art_is_never_contents_only", "moveContentsTop", "", ContentsOnly(),
     Edited(ContentsOnly(), [](StyleValue& s) { s.contents = 0; }), 2},
    // The colourless paint has a fill or a stroke of the same kind beside it, not one of each.
    {"two_fills_are_not_contents_only", "moveContentsTop", "",
     WithPaints({MakeFill(NoColour()), kBottomFill}, 1), WithPaints({MakeFill(NoColour()), kBottomFill}, 0)},
    {"two_colourless_strokes_are_not_contents_only", "moveContentsBottom", "",
     WithPaints({MakeStroke(NoColour()), MakeStroke(NoColour())}, 1),
     WithPaints({MakeStroke(NoColour()), MakeStroke(NoColour())}, 2)},
};

void LastPostToPre(StyleValue& s) {
  // Takes the last post effect, the hidden Bevel in ThreePaints, and appends it to the pre
  // effects, the result moveLastEffectToPaint gives for a "pre" target.
  s.pre.push_back(s.post.back());
  s.post.pop_back();
}

void LastPostToBottomPaint(StyleValue& s) {
  // Appends the last post effect to the bottom paint's own effects, after Blur and Glow, matching
  // a target of "2" or "-1".
  s.paints.back().effects.push_back(s.post.back());
  s.post.pop_back();
}

// Targets are read as words before indices. Any argument starting with "pre" means the pre
// effects, and for removeEffectsOfPaint anything starting with "post" means the post effects. "pr"
// matches nothing, and "post" is no target for moveLastEffectToPaint. Other arguments go through
// paint index resolution, so "7" and "5" change nothing. Removing effects rebuilds even when the
// list is already empty, but moving with no post effect does not.
const std::vector<EditCase> kEffectEdits = {
    {"last_post_to_pre", "moveLastEffectToPaint", "pre", ThreePaints(), Edited(ThreePaints(), LastPostToPre)},
    {"anything_starting_with_pre_is_pre", "moveLastEffectToPaint", "prelude", ThreePaints(),
     Edited(ThreePaints(), LastPostToPre)},
    {"last_post_to_a_paint", "moveLastEffectToPaint", "2", ThreePaints(),
     Edited(ThreePaints(), LastPostToBottomPaint)},
    {"last_post_to_last_paint", "moveLastEffectToPaint", "-1", ThreePaints(),
     Edited(ThreePaints(), LastPostToBottomPaint)},
    {"post_is_no_target", "moveLastEffectToPaint", "post", ThreePaints(), std::nullopt},
    {"bad_index_keeps_the_effect", "moveLastEffectToPaint", "7", ThreePaints(), std::nullopt},
    {"no_post_effect_to_move", "moveLastEffectToPaint", "pre",
     Edited(ThreePaints(), [](StyleValue& s) { s.post.clear(); }), std::nullopt},
    {"remove_pre", "removeEffectsOfPaint", "pre", ThreePaints(),
     Edited(ThreePaints(), [](StyleValue& s) { s.pre.clear(); })},
    {"remove_post", "removeEffectsOfPaint", "post", ThreePaints(),
     Edited(ThreePaints(), [](StyleValue& s) { s.post.clear(); })},
    {"remove_anything_starting_with_post", "removeEffectsOfPaint", "postscript", ThreePaints(),
     Edited(ThreePaints(), [](StyleValue& s) { s.post.clear(); })},
    {"remove_of_a_paint", "removeEffectsOfPaint", "2", ThreePaints(),
     Edited(ThreePaints(), [](StyleValue& s) { s.paints[2].effects.clear(); })},
    {"remove_pre_when_there_is_none_still_rebuilds", "removeEffectsOfPaint", "pre",
     Edited(ThreePaints(), [](StyleValue& s) { s.pre.clear(); }),
     Edited(ThreePaints(), [](StyleValue& s) { s.pre.clear(); })},
    {"remove_with_too_short_a_word", "removeEffectsOfPaint", "pr", ThreePaints(), std::nullopt},
    {"remove_of_no_paint", "removeEffectsOfPaint", "5", ThreePaints(), std::nullopt},
    {"remove_all", "removeAllEffects", "", ThreePaints(),
     Edited(ThreePaints(),
            [](StyleValue& s) {
              // Every effect list is emptied, but the paints themselves and the contents position
              // stay, so the style keeps its three paints.
              s.pre.clear();
              s.post.clear();
              for (PaintValue& paint : s.paints) paint.effects.clear();
            })},
};

// Test names come from the labels, which is why each label is a single identifier with
// underscores, since gtest accepts only letters, digits and underscores in them.
std::string CaseName(const ::testing::TestParamInfo<EditCase>& info) { return info.param.label; }

// All three tables share the one test body; only the suite prefix tells their results apart.
INSTANTIATE_TEST_SUITE_P(PaintMoves, EditingRowTest, ::testing::ValuesIn(kPaintMoves), CaseName);
INSTANTIATE_TEST_SUITE_P(ContentsMoves, EditingRowTest, ::testing::ValuesIn(kContentsMoves), CaseName);
INSTANTIATE_TEST_SUITE_P(Effects, EditingRowTest, ::testing::ValuesIn(kEffectEdits), CaseName);

TEST_F(ProcessorTest, FocusPaintSetsTheFocusOnTheArtsOwnStyle) {
  const ArtHandle art = AddArt(ThreePaints());
  const ArtStyleHandle handle = document().StyleHandleOf(art);

  // "1" names the stroke and "-1" the bottom fill, index 2, so the stroke focus and fill focus are
  // kept apart. "3" resolves nothing and clears neither.
  EXPECT_EQ(Run("focusPaint", art, "1"), "");
  EXPECT_EQ(Run("focusPaint", art, "-1"), "");
  EXPECT_EQ(Run("focusPaint", art, "3"), "");

  // Setting the focus edits the art's own style in place: the handle stays the same although the
  // value changes.
  EXPECT_EQ(document().StyleHandleOf(art), handle);
  StyleValue expected = ThreePaints();
  expected.focusStroke = 1;
  expected.focusFill = 2;
  EXPECT_EQ(document().StyleOf(art), expected);
}

// ---- names

TEST_F(ProcessorTest, NamesThatMatchNoCommandDoNothing) {
  const ArtHandle art = AddArt(ThreePaints());
  const ArtStyleHandle handle = document().StyleHandleOf(art);
  // Matching is exact and case-sensitive: a capital first letter, all lower case, a trailing
  // space, a differing inner capital and the empty name all miss.
  for (const char* name : {"MovePaintUp", "movepaintup", "removeAllEffects ", "GetStyleString", "getartType",
                           "noSuchCommand", ""}) {
    EXPECT_EQ(Run(name, art, "0"), "") << '"' << name << '"';
  }
  EXPECT_EQ(document().StyleHandleOf(art), handle);
  EXPECT_EQ(document().StyleOf(art), ThreePaints());
}

TEST_F(ProcessorTest, WithoutArtOnlyTheKeyObjectQueryAnswers) {
  const ArtHandle art = AddArt(ThreePaints());
  // The key art is selected and set as the key object, so the query has an answer to give: it is
  // the only selected object, at position 0.
  const ArtHandle key = AddArt(ThreePaints());
  document().SetSelection({key});
  document().SetKeyArt(key);
  // Clearing the log leaves only the calls the commands below make.
  host.log().Clear();

  for (const char* command :
       {"getArtType", "getGraphicStyleName", "addFill", "addStroke", "removePaint", "movePaintTop",
        "movePaintUp", "movePaintBottom", "movePaintDown", "moveContentsTop", "moveContentsBottom",
        "moveContentsUp", "moveContentsDown", "moveLastEffectToPaint", "focusPaint", "removeAllEffects",
        "removeEffectsOfPaint", "getStyleString", "noSuchCommand"}) {
    EXPECT_EQ(Run(command, nullptr, "0"), "") << command;
  }
  EXPECT_EQ(Run("getKeyObject", nullptr, "0"), "0");

  // No command created a style parser without art, and the other art kept its style.
  EXPECT_EQ(document().ParsersCreated(), 0);
  EXPECT_EQ(document().StyleOf(art), ThreePaints());
  // Each remaining call is one that reading the selection and the key object needs, so the art
  // commands asked nothing of the host.
  for (const std::string& call : CallsOutsideStrings()) {
    EXPECT_TRUE(call == "SelectedArtList" || call == "KeyArt" || call == "ArtIsLayerGroup" ||
                call == "ArtAttributes" || call == "ArtParent")
        << "unexpected call without art: " << call;
  }
}

// ---- what the processor asks of the host

// The logged arguments of a call, split at their separators; always at least three entries.
std::vector<std::string> Arguments(const sim::HostCall& call) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (std::string::size_type comma; (comma = call.args.find(", ", start)) != std::string::npos;
       start = comma + 2) {
    parts.push_back(call.args.substr(start, comma - start));
  }
  parts.push_back(call.args.substr(start));
  // Padding with empty strings lets the tests index [1] and [2] without going out of range: "p, 1"
  // becomes "p", "1" and an empty third entry.
  parts.resize(std::max<std::size_t>(parts.size(), 3));
  return parts;
}

TEST_F(ProcessorTest, MovePaintUpCallsTheHostInOrder) {
  const ArtHandle art = AddArt(ThreePaints());
  host.log().Clear();

  EXPECT_EQ(Run("movePaintUp", art, "1"), "");

  // The index is read with TextToReal only after the paint count is asked twice. The parser is
  // disposed last, after the rebuilt style is applied to the art.
  const std::vector<std::string> expected = {
      "ArtTypeOf",       "ArtStyleOf",    "CreateStyleParser", "LoadStyleIntoParser", "PaintCount",
      "PaintCount",      "TextToReal",    "PaintAt",           "DetachPaint",         "InsertPaint",
      "StyleFromParser", "ApplyArtStyle", "DisposeStyleParser"};
  EXPECT_EQ(CallsOutsideStrings(), expected);

  const auto paintAt = test_support::CallsOf(host, "PaintAt");
  const auto detach = test_support::CallsOf(host, "DetachPaint");
  const auto insert = test_support::CallsOf(host, "InsertPaint");
  ASSERT_EQ(paintAt.size(), 1u);
  ASSERT_EQ(detach.size(), 1u);
  ASSERT_EQ(insert.size(), 1u);
  EXPECT_EQ(Arguments(paintAt[0])[1], "1");
  const std::vector<std::string> detachArgs = Arguments(detach[0]);  // parser, paint, discard
  const std::vector<std::string> insertArgs = Arguments(insert[0]);  // parser, position, paint
  EXPECT_EQ(detachArgs[2], "0") << "kept for re-insertion";
  // Moving paint 1 up puts it at position 0, above the top fill.
  EXPECT_EQ(insertArgs[1], "0");
  EXPECT_EQ(insertArgs[2], detachArgs[1]) << "the paint taken out is the one put back";
}

TEST_F(ProcessorTest, EveryCommandGivesItsParserBack) {
  const ArtHandle art = AddArt(ThreePaints());
  const std::vector<std::pair<const char*, const char*>> session = {{"getArtType", ""},
                                                                    {"getGraphicStyleName", ""},
                                                                    {"getStyleString", ""},
                                                                    {"addFill", ""},
                                                                    {"addStroke", ""},
                                                                    {"movePaintTop", "-1"},
                                                                    {"movePaintUp", "0"},
                                                                    {"movePaintBottom", "0"},
                                                                    {"movePaintDown", "1"},
                                                                    {"moveContentsTop", ""},
                                                                    {"moveContentsBottom", ""},
                                                                    {"moveContentsUp", ""},
                                                                    {"moveContentsDown", ""},
                                                                    {"moveLastEffectToPaint", "pre"},
                                                                    {"moveLastEffectToPaint", "0"},
                                                                    {"focusPaint", "0"},
                                                                    {"removeEffectsOfPaint", "0"},
                                                                    {"removeEffectsOfPaint", "pre"},
                                                                    {"removeEffectsOfPaint", "post"},
                                                                    {"removeAllEffects", ""},
                                                                    {"removePaint", "abc"},
                                                                    {"removePaint", "0"},
                                                                    {"noSuchCommand", ""},
                                                                    {"getKeyObject", ""}};
  for (const auto& [command, argument] : session) {
    Run(command, art, argument);
    // Checked after every run rather than once at the end, so the failure message names the
    // command that left something live.
    EXPECT_EQ(document().LiveParsers(), 0) << command;
    EXPECT_EQ(host.state().LiveStrings(), 0) << command;
  }
  // getKeyObject makes no parser. The total being one less than the number of runs means the other
  // runs, the unknown name and the unreadable index "abc" included, add up to one parser each.
  EXPECT_EQ(document().ParsersCreated(), static_cast<int32_t>(session.size()) - 1);
}

TEST_F(ProcessorTest, AFailedHostStringStillGivesTheParserBack) {
  constexpr HostError kNoRoom = 0x21524F4D;  // '!ROM'
  const ArtHandle art = AddArt(ThreePaints());
  // "pre", "post", the tab, then the first line of the description: the parser exists by then.
  host.faults().FailCall(host_calls::NewStringFromText, kNoRoom, 3, 1);

  // Script is used instead of Run because the test needs the error code the command ends with.
  const sim::ScriptResult result = host.Script("getStyleString", art, "");

  // The host's failure is passed back as the command's code, yet the parser and every string made
  // before the failure are released.
  EXPECT_EQ(result.code, kNoRoom);
  EXPECT_EQ(document().ParsersCreated(), 1);
  EXPECT_EQ(document().LiveParsers(), 0);
  EXPECT_EQ(host.state().LiveStrings(), 0);
}

TEST_F(ProcessorTest, NoParserFromTheHostMeansNothingToGiveBack) {
  const ArtHandle art = AddArt(ThreePaints());
  host.faults().FailCall(host_calls::CreateStyleParser, 0x4E4F5045 /* 'NOPE' */);

  // With no parser both the query and the move answer empty, there is nothing to dispose, and no
  // style is applied.
  EXPECT_EQ(Run("getStyleString", art), "");
  EXPECT_EQ(Run("moveContentsTop", art), "");

  EXPECT_EQ(test_support::CountCalls(host, "DisposeStyleParser"), 0);
  EXPECT_EQ(test_support::CountCalls(host, "ApplyArtStyle"), 0);
  EXPECT_EQ(document().StyleOf(art), ThreePaints());
}

TEST_F(ProcessorTest, AStyleTheHostCouldNotBuildIsNotApplied) {
  const ArtHandle art = AddArt(ThreePaints());
  const ArtStyleHandle handle = document().StyleHandleOf(art);
  host.faults().FailCall(host_calls::StyleFromParser, 0x4E4F5045 /* 'NOPE' */);

  EXPECT_EQ(Run("removeAllEffects", art), "");

  // The build is attempted once and its failure means the art keeps its old handle.
  EXPECT_EQ(test_support::CountCalls(host, "StyleFromParser"), 1);
  EXPECT_EQ(test_support::CountCalls(host, "ApplyArtStyle"), 0);
  EXPECT_EQ(document().StyleHandleOf(art), handle);
}

TEST_F(ProcessorTest, ANumberTheHostCouldNotReadResolvesNothing) {
  host.faults().FailCall(host_calls::TextToReal, 0x4E4F5045 /* 'NOPE' */);
  // A number the host cannot read counts as no index, so neither the removal nor the move touches
  // the style.
  ExpectOutcome("removePaint", "0", ThreePaints(), std::nullopt);
  ExpectOutcome("movePaintTop", "2", ThreePaints(), std::nullopt);
}

}  // namespace
