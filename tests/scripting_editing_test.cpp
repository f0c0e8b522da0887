// The paint editing commands, driven through the module's entry point on art of the simulated
// document: adding fills and strokes with their default colours, deleting and moving paint fields,
// judged by the whole appearance the art ends with and by the host calls the commands make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <limits>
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

// A colourless record that still carries a fourth channel, to show which defaults leave it alone.
ColourRecord NoColourWithFourth(float fourth) {
  ColourRecord colour = NoColour();
  colour.channel[3] = fourth;
  return colour;
}

const ColourRecord kRed = Colour(5, 1.0f, 0.0f, 0.0f);
const ColourRecord kTeal = Colour(1, 0.6f, 0.0f, 0.2f, 0.1f);

// Topmost fill and topmost stroke have no colour: they are the ones in focus.
StyleValue ColourlessOnTop() {
  StyleValue style;
  style.paints = {MakeFill(NoColourWithFourth(42.0f), true, {{"Grain", true}}),
                  MakeStroke(NoColourWithFourth(42.0f), 3.0f), MakeFill(kRed), MakeStroke(kRed, 1.0f)};
  style.contents = 1;
  return style;
}

// The fill and the stroke around the contents, neither painting a colour.
StyleValue ContentsOnly(bool strokeOnTop = false) {
  StyleValue style;
  style.paints = {MakeFill(NoColour()), MakeStroke(NoColour())};
  if (strokeOnTop) {
    std::swap(style.paints[0], style.paints[1]);
  }
  style.contents = 1;
  return style;
}

PaintValue WithColour(PaintValue paint, const ColourRecord& colour) {
  (paint.isFill ? paint.fill.colour : paint.stroke.colour) = colour;
  paint.effects.clear();
  return paint;
}

// What the host holds for a paint whose params the module could not read.
PaintValue WithUnsetParams(PaintValue paint) {
  std::fill(std::begin(paint.params.value), std::end(paint.params.value), FLT_MAX);
  return paint;
}

StyleValue Appended(StyleValue style, const PaintValue& paint) {
  style.paints.push_back(paint);
  return style;
}

class EditingTest : public test_support::ScriptingHostTest {
 protected:
  // Runs the command on a fresh art wearing `before`. Without an expected style the art must keep its
  // very style; with one it must wear a new style equal to it.
  void ExpectOutcome(const char* command, const std::string& argument, const StyleValue& before,
                     const std::optional<StyleValue>& after) {
    SCOPED_TRACE(std::string(command) + " \"" + argument + "\"");
    const ArtHandle art = AddArt(before);
    const ArtStyleHandle handleBefore = document().StyleHandleOf(art);

    EXPECT_EQ(Run(command, art, argument), "");

    const StyleValue now = document().StyleOf(art);
    if (after) {
      EXPECT_NE(document().StyleHandleOf(art), handleBefore) << "expected a rebuilt style";
      EXPECT_EQ(now, *after) << sim::Describe(now) << "\nexpected\n" << sim::Describe(*after);
    } else {
      EXPECT_EQ(document().StyleHandleOf(art), handleBefore) << "expected no rebuild";
      EXPECT_EQ(now, before) << sim::Describe(now);
    }
  }
};

// ---- default colours

struct DefaultColourCase {
  const char* label;
  int16_t model;
  const char* command;
  int focusedIndex;  // the colourless paint the new one is modelled on
  ColourRecord expected;
};

class DefaultColourTest : public EditingTest, public ::testing::WithParamInterface<DefaultColourCase> {};

TEST_P(DefaultColourTest, NewPaintAtTheBottomGetsTheModelsDefault) {
  const DefaultColourCase& c = GetParam();
  document().SetColourModel(c.model);
  const StyleValue before = ColourlessOnTop();
  ExpectOutcome(c.command, "", before,
                Appended(before, WithColour(before.paints[c.focusedIndex], c.expected)));
}

const ColourRecord kFourChannelBlack = Colour(1, 0.0f, 0.0f, 0.0f, 100.0f);
const ColourRecord kThreeChannelBlackKeepingFourth = Colour(5, 0.0f, 0.0f, 0.0f, 42.0f);

INSTANTIATE_TEST_SUITE_P(
    Models, DefaultColourTest,
    ::testing::Values(DefaultColourCase{"fill_model_2", 2, "addFill", 0, kFourChannelBlack},
                      DefaultColourCase{"stroke_model_2", 2, "addStroke", 1, kFourChannelBlack},
                      DefaultColourCase{"fill_model_0", 0, "addFill", 0, kThreeChannelBlackKeepingFourth},
                      DefaultColourCase{"stroke_model_0", 0, "addStroke", 1, kThreeChannelBlackKeepingFourth},
                      DefaultColourCase{"fill_model_1", 1, "addFill", 0, kThreeChannelBlackKeepingFourth},
                      DefaultColourCase{"stroke_model_3", 3, "addStroke", 1,
                                        kThreeChannelBlackKeepingFourth}),
    [](const ::testing::TestParamInfo<DefaultColourCase>& info) { return info.param.label; });

// ---- adding a copy of the focused paint

TEST_F(EditingTest, AddingCopiesTheColouredPaintInFocus) {
  PaintValue focusedFill = MakeFill(kTeal, true, {{"Blur", true}});
  focusedFill.fill.overprint = 1;
  std::fill(std::begin(focusedFill.params.value), std::end(focusedFill.params.value), 0.5f);
  PaintValue focusedStroke = MakeStroke(kTeal, 7.0f, true, {{"Glow", false}});
  focusedStroke.stroke.cap = 2;
  focusedStroke.stroke.join = 1;

  StyleValue before;
  before.paints = {MakeFill(NoColour()), MakeStroke(kRed, 1.0f), focusedFill, focusedStroke};
  before.contents = 2;
  before.focusFill = 2;
  before.focusStroke = 3;

  // The record and params travel, the paint's own effects do not.
  ExpectOutcome("addFill", "", before, Appended(before, WithColour(focusedFill, kTeal)));
  ExpectOutcome("addStroke", "", before, Appended(before, WithColour(focusedStroke, kTeal)));
  EXPECT_EQ(test_support::CountCalls(host, "DocumentColourModel"), 0) << "a colour was there to copy";
}

TEST_F(EditingTest, AddingWithoutAPaintOfThatKindGivesANewDefaultColouredOne) {
  StyleValue strokeOnly;
  strokeOnly.paints = {MakeStroke(kRed, 2.0f)};
  StyleValue fillOnly;
  fillOnly.paints = {MakeFill(kRed)};

  PaintValue newFill = WithUnsetParams(MakeFill(Colour(5, 0.0f, 0.0f, 0.0f)));
  // Nothing to copy: a visible stroke one unit wide.
  PaintValue newStroke = WithUnsetParams(MakeStroke(Colour(5, 0.0f, 0.0f, 0.0f), 1.0f));
  newStroke.stroke.miterLimit = 4.0f;

  ExpectOutcome("addFill", "", strokeOnly, Appended(strokeOnly, newFill));
  ExpectOutcome("addStroke", "", fillOnly, Appended(fillOnly, newStroke));

  // On an empty style the host puts the new paint above the contents.
  StyleValue withFill;
  withFill.paints = {newFill};
  withFill.contents = 1;
  ExpectOutcome("addFill", "", StyleValue{}, withFill);
}

// ---- contents-only styles: the existing paint takes the colour, the contents go below both

struct ContentsOnlyCase {
  const char* label;
  const char* command;
  bool strokeOnTop;
  std::vector<PaintValue> paints;  // expected, top first
};

class ContentsOnlyTest : public EditingTest, public ::testing::WithParamInterface<ContentsOnlyCase> {};

TEST_P(ContentsOnlyTest, ColoursThePaintInPlaceAndMovesTheContentsBelow) {
  const ContentsOnlyCase& c = GetParam();
  document().SetColourModel(2);
  StyleValue after;
  after.paints = c.paints;
  after.contents = 2;
  ExpectOutcome(c.command, "", ContentsOnly(c.strokeOnTop), after);
}

const PaintValue kBlackFill = MakeFill(kFourChannelBlack);
const PaintValue kBlackStroke = MakeStroke(kFourChannelBlack);

INSTANTIATE_TEST_SUITE_P(
    Styles, ContentsOnlyTest,
    ::testing::Values(
        ContentsOnlyCase{"fill", "addFill", false, {kBlackFill, MakeStroke(NoColour())}},
        ContentsOnlyCase{"stroke", "addStroke", false, {MakeFill(NoColour()), kBlackStroke}},
        ContentsOnlyCase{"fill_under_stroke", "addFill", true, {MakeStroke(NoColour()), kBlackFill}},
        ContentsOnlyCase{"stroke_moves_under_fill", "addStroke", true, {MakeFill(NoColour()), kBlackStroke}}),
    [](const ::testing::TestParamInfo<ContentsOnlyCase>& info) { return info.param.label; });

// ---- deleting and moving paint fields

StyleValue ThreePaints() {
  StyleValue style;
  style.paints = {MakeFill(kRed, true, {{"Blur", true}}), MakeStroke(kTeal, 2.0f), MakeFill(kTeal)};
  style.contents = 1;
  style.post = {{"Shadow", true}};
  return style;
}

StyleValue Reordered(std::vector<int> order, int32_t contents) {
  const StyleValue original = ThreePaints();
  StyleValue style = original;
  style.paints.clear();
  for (int index : order) {
    style.paints.push_back(original.paints[index]);
  }
  style.contents = contents;
  return style;
}

struct PaintEditCase {
  const char* label;
  const char* command;
  const char* argument;
  std::optional<StyleValue> after;  // nullopt: no rebuild
};

class PaintEditTest : public EditingTest, public ::testing::WithParamInterface<PaintEditCase> {};

TEST_P(PaintEditTest, EndsWithTheExpectedAppearance) {
  const PaintEditCase& c = GetParam();
  ExpectOutcome(c.command, c.argument, ThreePaints(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PaintEditTest,
    ::testing::Values(PaintEditCase{"bottom_from_top", "movePaintBottom", "0", Reordered({1, 2, 0}, 0)},
                      PaintEditCase{"up_at_top", "movePaintUp", "0", std::nullopt},
                      PaintEditCase{"down_at_bottom", "movePaintDown", "2", std::nullopt},
                      PaintEditCase{"down_at_last", "movePaintDown", "-1", std::nullopt},
                      PaintEditCase{"remove_top", "removePaint", "0", Reordered({1, 2}, 0)},
                      PaintEditCase{"remove_bottom", "removePaint", "-1", Reordered({0, 1}, 1)}),
    [](const ::testing::TestParamInfo<PaintEditCase>& info) { return info.param.label; });

// ---- a host call failing part-way

struct FailedCallCase {
  const char* label;
  const char* command;
  const char* argument;
  StyleValue style;
  int slot;  // of the style parser suite
};

class FailedCallTest : public EditingTest, public ::testing::WithParamInterface<FailedCallCase> {};

// A detached paint that never comes back, or a paint coloured without its contents moved, must not
// reach the art: the edit is all or nothing.
TEST_P(FailedCallTest, LeavesTheOldAppearance) {
  const FailedCallCase& c = GetParam();
  host.FailCall(kArtStyleParserSuiteName, c.slot, 0x4E4F5045 /* 'NOPE' */);
  ExpectOutcome(c.command, c.argument, c.style, std::nullopt);
  EXPECT_EQ(test_support::CountCalls(host, "StyleFromParser"), 0);
}

constexpr int kInsertPaint = 16;
constexpr int kDetachPaint = 20;
constexpr int kPlaceContents = 29;
constexpr int kFillOfPaint = 43;
constexpr int kSetStrokeOfPaint = 46;
constexpr int kNewFillPaint = 58;

INSTANTIATE_TEST_SUITE_P(
    Calls, FailedCallTest,
    ::testing::Values(
        FailedCallCase{"move_insert", "movePaintBottom", "0", ThreePaints(), kInsertPaint},
        FailedCallCase{"move_detach", "movePaintTop", "2", ThreePaints(), kDetachPaint},
        FailedCallCase{"remove_detach", "removePaint", "1", ThreePaints(), kDetachPaint},
        FailedCallCase{"fill_read", "addFill", "", ThreePaints(), kFillOfPaint},
        FailedCallCase{"fill_new", "addFill", "", ThreePaints(), kNewFillPaint},
        FailedCallCase{"fill_contents_only_place", "addFill", "", ContentsOnly(), kPlaceContents},
        FailedCallCase{"stroke_contents_only_set", "addStroke", "", ContentsOnly(), kSetStrokeOfPaint},
        FailedCallCase{"stroke_contents_only_insert", "addStroke", "", ContentsOnly(), kInsertPaint}),
    [](const ::testing::TestParamInfo<FailedCallCase>& info) { return info.param.label; });

// ---- counts the host answers

struct HostCountCase {
  const char* label;
  const char* command;
  const char* argument;
  int slot;  // of the style parser suite, answering the most negative count
};

class NegativeCountTest : public EditingTest, public ::testing::WithParamInterface<HostCountCase> {};

// A negative count names nothing: no index resolves against it and no walk steps below it. Working out
// "the last one" from it must not overflow either; the sanitizer build catches that.
TEST_P(NegativeCountTest, NamesNothingAndLeavesTheAppearance) {
  const HostCountCase& c = GetParam();
  const StyleValue before = ThreePaints();
  const ArtHandle art = AddArt(before);
  host.FailCall(kArtStyleParserSuiteName, c.slot, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Run(c.command, art, c.argument), "");
  EXPECT_EQ(document().StyleOf(art), before) << sim::Describe(document().StyleOf(art));
}

constexpr int kPreEffectCount = 5;
constexpr int kPostEffectCount = 6;
constexpr int kPaintCount = 7;
constexpr int kPaintEffectCount = 8;

INSTANTIATE_TEST_SUITE_P(
    Counts, NegativeCountTest,
    ::testing::Values(HostCountCase{"remove_last_paint", "removePaint", "-1", kPaintCount},
                      HostCountCase{"move_first_paint", "movePaintDown", "0", kPaintCount},
                      HostCountCase{"pre_effects", "removeEffectsOfPaint", "pre", kPreEffectCount},
                      HostCountCase{"post_effects", "removeEffectsOfPaint", "post", kPostEffectCount},
                      HostCountCase{"paint_effects", "removeEffectsOfPaint", "0", kPaintEffectCount}),
    [](const ::testing::TestParamInfo<HostCountCase>& info) { return info.param.label; });

// ---- what the bodies ask of the host

// The calls of the command body: from its own paint count up to the rebuild.
std::vector<std::string> BodyCalls(const std::vector<std::string>& calls) {
  const auto rebuild = std::find(calls.begin(), calls.end(), "StyleFromParser");
  const auto start = std::find(std::make_reverse_iterator(rebuild), calls.rend(), "PaintCount");
  if (rebuild == calls.end() || start == calls.rend()) {
    return {};
  }
  return {std::prev(start.base()), rebuild};
}

struct CallOrderCase {
  const char* label;
  const char* command;
  StyleValue style;
  std::vector<std::string> body;
};

class CallOrderTest : public EditingTest, public ::testing::WithParamInterface<CallOrderCase> {};

TEST_P(CallOrderTest, BodyCallsTheHostInOrder) {
  const CallOrderCase& c = GetParam();
  const ArtHandle art = AddArt(c.style);
  host.ClearCalls();

  EXPECT_EQ(Run(c.command, art), "");

  const std::vector<std::string> calls = CallsOutsideStrings();
  EXPECT_EQ(BodyCalls(calls), c.body);
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"StyleFromParser", "ApplyArtStyle", "DisposeStyleParser"}));
}

StyleValue ColouredOnTop() {
  StyleValue style = ColourlessOnTop();
  style.paints[0] = MakeFill(kRed);
  style.paints[1] = MakeStroke(kRed, 2.0f);
  return style;
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, CallOrderTest,
    ::testing::Values(CallOrderCase{"fill_default_colour",
                                    "addFill",
                                    ColourlessOnTop(),
                                    {"PaintCount", "FocusFillPaint", "FillOfPaint", "DocumentColourModel",
                                     "NewFillPaint", "InsertPaint"}},
                      CallOrderCase{
                          "fill_copied_colour",
                          "addFill",
                          ColouredOnTop(),
                          {"PaintCount", "FocusFillPaint", "FillOfPaint", "NewFillPaint", "InsertPaint"}},
                      CallOrderCase{"stroke_default_colour",
                                    "addStroke",
                                    ColourlessOnTop(),
                                    {"PaintCount", "FocusStrokePaint", "StrokeOfPaint", "DocumentColourModel",
                                     "NewStrokePaint", "InsertPaint"}},
                      CallOrderCase{"fill_contents_only",
                                    "addFill",
                                    ContentsOnly(),
                                    {"PaintCount", "FocusFillPaint", "FillOfPaint", "DocumentColourModel",
                                     "SetFillOfPaint", "PlaceContents"}},
                      CallOrderCase{"stroke_contents_only",
                                    "addStroke",
                                    ContentsOnly(),
                                    {"PaintCount", "FocusStrokePaint", "StrokeOfPaint", "DocumentColourModel",
                                     "SetStrokeOfPaint", "PlaceContents", "DetachPaint", "InsertPaint"}}),
    [](const ::testing::TestParamInfo<CallOrderCase>& info) { return info.param.label; });

// The logged arguments of a call, split at their separators.
std::vector<std::string> Arguments(const sim::HostCall& call) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (std::string::size_type comma; (comma = call.args.find(", ", start)) != std::string::npos;
       start = comma + 2) {
    parts.push_back(call.args.substr(start, comma - start));
  }
  parts.push_back(call.args.substr(start));
  return parts;
}

sim::HostCall OnlyCall(const sim::Host& host, const std::string& function) {
  const std::vector<sim::HostCall> calls = test_support::CallsOf(host, function);
  EXPECT_EQ(calls.size(), 1u) << function;
  return calls.empty() ? sim::HostCall{} : calls.front();
}

TEST_F(EditingTest, AddStrokeOnAContentsOnlyStyleWorksOnTheFocusedStroke) {
  const ArtHandle art = AddArt(ContentsOnly());
  host.ClearCalls();

  EXPECT_EQ(Run("addStroke", art), "");

  const std::vector<sim::HostCall> strokeReads = test_support::CallsOf(host, "StrokeOfPaint");
  ASSERT_FALSE(strokeReads.empty());
  const std::string stroke = Arguments(strokeReads.back())[0];
  const std::vector<std::string> set = Arguments(OnlyCall(host, "SetStrokeOfPaint"));
  const std::vector<std::string> place = Arguments(OnlyCall(host, "PlaceContents"));
  const std::vector<std::string> detach = Arguments(OnlyCall(host, "DetachPaint"));  // parser, paint, discard
  const std::vector<std::string> insert =
      Arguments(OnlyCall(host, "InsertPaint"));  // parser, position, paint
  ASSERT_EQ(place.size(), 2u);
  ASSERT_EQ(detach.size(), 3u);
  ASSERT_EQ(insert.size(), 3u);

  EXPECT_EQ(set[0], stroke);
  EXPECT_EQ(place[1], "2");
  EXPECT_EQ(detach[1], stroke);
  EXPECT_EQ(detach[2], "0") << "kept for re-insertion";
  EXPECT_EQ(insert[1], "1");
  EXPECT_EQ(insert[2], stroke);
}

TEST_F(EditingTest, ANewFillIsMadeWithTheNullMiddleArgumentAndGoesToTheBottom) {
  const ArtHandle art = AddArt(ColourlessOnTop());
  host.ClearCalls();

  EXPECT_EQ(Run("addFill", art), "");

  const std::vector<std::string> made = Arguments(OnlyCall(host, "NewFillPaint"));
  const std::vector<std::string> insert = Arguments(OnlyCall(host, "InsertPaint"));
  ASSERT_EQ(insert.size(), 3u);
  ASSERT_GE(made.size(), 2u);
  EXPECT_EQ(made[1], "null");
  EXPECT_EQ(insert[1], "4");
}

}  // namespace
