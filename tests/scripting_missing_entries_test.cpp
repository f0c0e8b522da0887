// Script commands on a host that says "nothing there" either way: with 0 and a null handle, or with an
// error code that leaves the output as the module set it; and on a host that lends the texts it hands
// out by pointer either for as long as their object lives or only until its next call. The module must
// behave the same on every such host, so every test here runs under each pair of conventions. Also the
// order in which a command's texts reach the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <regex>
#include <string>
#include <vector>

#include "sim/document.h"
#include "support/scripting_host.h"

namespace {

using sim::Colour;
using sim::EffectValue;
using sim::MakeFill;
using sim::MakeStroke;
using sim::MissingEntryAnswer;
using sim::NoColour;
using sim::PaintValue;
using sim::StyleValue;
using sim::TextLifetime;

const ColourRecord kRed = Colour(5, 1.0f, 0.0f, 0.0f);

struct HostConventions {
  MissingEntryAnswer answer;
  TextLifetime lentTexts;
};

class MissingEntryTest : public test_support::ScriptingHostTest,
                         public ::testing::WithParamInterface<HostConventions> {
 protected:
  void SetUp() override {
    ScriptingHostTest::SetUp();
    document().SetMissingEntryAnswer(GetParam().answer);
    host.state().SetLentTexts(GetParam().lentTexts);
  }
};

std::string ConventionsName(const ::testing::TestParamInfo<HostConventions>& info) {
  return std::string(info.param.answer == MissingEntryAnswer::kNullHandle ? "NullHandle" : "ErrorCode") +
         (info.param.lentTexts == TextLifetime::kUntilTheNextCall ? "_TextsLentUntilTheNextCall" : "");
}

// ---- adding a fill or stroke with none of that kind in focus

struct NothingInFocusCase {
  const char* command;
  int16_t model;
  PaintValue only;      // the art's one paint, of the other kind
  PaintValue expected;  // the paint added at the bottom
};

PaintValue NewPaint(bool fill, const ColourRecord& colour) {
  PaintValue paint = fill ? MakeFill(colour) : MakeStroke(colour, 1.0f);
  if (!fill) paint.stroke.miterLimit = 4.0f;  // a new stroke is one unit wide with the usual miter limit
  std::fill(std::begin(paint.params.value), std::end(paint.params.value), FLT_MAX);
  return paint;
}

TEST_P(MissingEntryTest, AddingWithNothingOfThatKindInFocusAddsTheDefaultColourAtTheBottom) {
  const ColourRecord fourChannelBlack = Colour(1, 0.0f, 0.0f, 0.0f, 100.0f);
  const ColourRecord threeChannelBlack = Colour(5, 0.0f, 0.0f, 0.0f);
  const NothingInFocusCase cases[] = {
      {"addFill", 2, MakeStroke(kRed, 2.0f), NewPaint(true, fourChannelBlack)},
      {"addFill", 1, MakeStroke(kRed, 2.0f), NewPaint(true, threeChannelBlack)},
      {"addStroke", 2, MakeFill(kRed), NewPaint(false, fourChannelBlack)},
      {"addStroke", 0, MakeFill(kRed), NewPaint(false, threeChannelBlack)},
  };
  for (const NothingInFocusCase& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " in colour model " + std::to_string(c.model));
    document().SetColourModel(c.model);
    StyleValue before;
    before.paints = {c.only};
    const ArtHandle art = AddArt(before);

    EXPECT_EQ(Run(c.command, art), "");

    StyleValue expected = before;
    expected.paints.push_back(c.expected);
    EXPECT_EQ(document().StyleOf(art), expected) << sim::Describe(document().StyleOf(art));
  }
}

// ---- the contents-only flag needs both colours read

struct UnreadColourCase {
  const char* label;
  host_calls::CallSite call;  // the colour read that fails
};

TEST_P(MissingEntryTest, AColourTheHostDidNotReadIsNoEvidenceOfNoColour) {
  const UnreadColourCase cases[] = {{"fill record", host_calls::FillOfPaint},
                                    {"stroke record", host_calls::StrokeOfPaint}};
  StyleValue contentsOnly;
  contentsOnly.paints = {MakeFill(NoColour()), MakeStroke(NoColour())};
  contentsOnly.contents = 1;
  contentsOnly.post = {{"Outline", true}};
  const ArtHandle art = AddArt(contentsOnly);
  ASSERT_EQ(Run("getStyleString", art), "+Outline\r") << "read in full, the style is contents-only";

  for (const UnreadColourCase& c : cases) {
    SCOPED_TRACE(c.label);
    document().SetStyle(art, contentsOnly);
    // Only the first read of that record fails: the one that decides the flag.
    host.faults().FailCall(c.call, sim::FourCharCode("NOPE"), 0, 1);
    EXPECT_EQ(Run("getStyleString", art), "+[Fill]\r+[Stroke]\r+Outline\r");

    host.faults().FailCall(c.call, sim::FourCharCode("NOPE"), 0, 1);
    EXPECT_EQ(Run("moveContentsTop", art), "");
    EXPECT_EQ(document().StyleOf(art).contents, 0) << "a contents command acts";

    host.faults().Clear();
  }
}

// ---- reads whose failure must stop an edit

// An art of type 2 is never contents-only. Without its type the module cannot tell whether the flag it
// computed is right, and colouring the fill in place where a new fill belongs would be the wrong edit; so
// the edits the flag steers hold back. Every other edit means the same on any style and goes on.
struct UnreadTypeCase {
  const char* command;
  const char* argument;
  bool steeredByTheFlag;
};

TEST_P(MissingEntryTest, AnUnreadArtTypeHoldsBackOnlyTheEditsTheContentsOnlyFlagSteers) {
  StyleValue contentsOnlyShape;
  contentsOnlyShape.pre = {{"Warp", true}};
  contentsOnlyShape.paints = {MakeFill(NoColour(), true, {{"Grain", true}}), MakeStroke(NoColour())};
  contentsOnlyShape.contents = 1;
  contentsOnlyShape.post = {{"Glow", true}, {"Shadow", false}};
  const UnreadTypeCase cases[] = {
      {"addFill", "", true},
      {"addStroke", "", true},
      {"moveContentsTop", "", true},
      {"moveContentsBottom", "", true},
      {"moveContentsUp", "", true},
      {"moveContentsDown", "", true},
      {"removePaint", "0", false},
      {"movePaintTop", "1", false},
      {"movePaintUp", "1", false},
      {"movePaintBottom", "0", false},
      {"movePaintDown", "0", false},
      {"moveLastEffectToPaint", "pre", false},
      {"moveLastEffectToPaint", "0", false},
      {"focusPaint", "1", false},
      {"removeAllEffects", "", false},
      {"removeEffectsOfPaint", "pre", false},
      {"removeEffectsOfPaint", "post", false},
      {"removeEffectsOfPaint", "0", false},
  };
  for (const UnreadTypeCase& c : cases) {
    SCOPED_TRACE(std::string(c.command) + "(" + c.argument + ")");
    const ArtHandle typed = AddArt(contentsOnlyShape, 2);
    EXPECT_EQ(Run(c.command, typed, c.argument), "");
    const StyleValue edited = document().StyleOf(typed);
    ASSERT_NE(edited, contentsOnlyShape) << "read in full, the command edits the art";

    const ArtHandle art = AddArt(contentsOnlyShape, 2);
    const ArtStyleHandle before = document().StyleHandleOf(art);
    host.faults().FailCall(host_calls::ArtTypeOf, sim::FourCharCode("NOPE"), 0, 1);
    host.log().Clear();
    EXPECT_EQ(Run(c.command, art, c.argument), "");
    host.faults().Clear();
    if (c.steeredByTheFlag) {
      EXPECT_EQ(document().StyleHandleOf(art), before);
      EXPECT_EQ(test_support::CountCalls(host, "StyleFromParser"), 0);
    } else {
      EXPECT_EQ(document().StyleOf(art), edited) << sim::Describe(document().StyleOf(art));
    }
  }
}

// Names the host hands out by pointer reach the description whole, however briefly the host lends
// them: each is copied before the module asks the host anything else.
TEST_P(MissingEntryTest, EveryEffectNameIsCopiedBeforeTheNextHostCall) {
  const std::string longName(300, 'n');  // past the description's inline room
  StyleValue style;
  style.pre = {{"Warp", true}, {"", false, true}};
  style.paints = {MakeFill(kRed, false, {{"Grain", false}, {longName, true}}), MakeStroke(kRed, 1.0f)};
  style.post = {{"Shadow", true}};
  const ArtHandle art = AddArt(style);

  EXPECT_EQ(Run("getStyleString", art),
            "+Warp\r-\r-[Fill]\r\t-Grain\r\t+" + longName + "\r+[Stroke]\r+Shadow\r");
}

TEST_P(MissingEntryTest, APaintThatCannotBeReadIsNotGivenTheFocus) {
  StyleValue style;
  style.paints = {MakeFill(kRed), MakeFill(NoColour()), MakeStroke(kRed, 1.0f)};
  const ArtHandle art = AddArt(style);
  host.faults().FailCall(host_calls::PaintAt, sim::FourCharCode("NOPE"), 0, 1);
  host.log().Clear();
  EXPECT_EQ(Run("focusPaint", art, "1"), "");
  EXPECT_EQ(test_support::CountCalls(host, "SetPaintFocus"), 0);
  EXPECT_EQ(document().StyleOf(art), style);
  host.faults().Clear();
}

// ---- the order in which the texts of a command reach the host

std::vector<std::string> StringHandlesIn(const std::string& args) {
  static const std::regex kHandle("str#[0-9]+");
  std::vector<std::string> handles;
  for (auto it = std::sregex_iterator(args.begin(), args.end(), kHandle); it != std::sregex_iterator();
       ++it) {
    handles.push_back(it->str());
  }
  return handles;
}

// Index of the first logged call for which `matches` holds, at or after `from`; -1 when there is none.
template <typename Match>
int FindCall(const std::vector<sim::HostCall>& calls, Match matches, int from = 0) {
  for (int i = std::max(from, 0); i < static_cast<int>(calls.size()); ++i) {
    if (matches(calls[i])) return i;
  }
  return -1;
}

int DisposalOf(const std::vector<sim::HostCall>& calls, const std::string& handle) {
  return FindCall(calls, [&](const sim::HostCall& call) {
    return call.function == "DisposeString" && StringHandlesIn(call.args) == std::vector<std::string>{handle};
  });
}

TEST_P(MissingEntryTest, TheArgumentIsGivenBackBeforeTheOutputIsAssigned) {
  StyleValue style;
  style.paints = {MakeFill(kRed), MakeStroke(kRed, 1.0f)};
  const ArtHandle art = AddArt(style);
  for (const char* command : {"getArtType", "movePaintUp", "getKeyObject", "noSuchCommand"}) {
    SCOPED_TRACE(command);
    host.log().Clear();
    Run(command, art, "1");
    const std::vector<sim::HostCall>& calls = host.log().Calls();

    const int copied =
        FindCall(calls, [](const sim::HostCall& call) { return call.function == "NewStringCopy"; });
    ASSERT_GE(copied, 0);
    const std::string argument = StringHandlesIn(calls[copied].args).back();
    const int disposed = DisposalOf(calls, argument);
    const int assigned =
        FindCall(calls, [](const sim::HostCall& call) { return call.function == "AssignString"; });
    ASSERT_GE(disposed, 0) << "the argument's copy is given back";
    ASSERT_GE(assigned, 0);
    EXPECT_LT(disposed, assigned);
  }
}

TEST_P(MissingEntryTest, TheDescriptionAnswersACopyAndTabsFollowTheirEffectsReads) {
  StyleValue style;
  style.paints = {MakeFill(kRed, true, {{"Blur", true}, {"Grain", false}})};
  style.post = {{"Shadow", true}};
  const ArtHandle art = AddArt(style);
  host.log().Clear();
  ASSERT_EQ(Run("getStyleString", art), "+[Fill]\r\t+Blur\r\t-Grain\r+Shadow\r");
  const std::vector<sim::HostCall>& calls = host.log().Calls();

  // Each tab goes in after its effect has been read, and before that effect's line.
  const auto isTab = [](const sim::HostCall& call) {
    return call.function == "AppendString" && call.args.ends_with("\"\t\"");
  };
  int from = 0;
  for (const char* effect : {"Blur", "Grain"}) {
    SCOPED_TRACE(effect);
    const int read = FindCall(
        calls, [](const sim::HostCall& call) { return call.function == "EffectIsVisible"; }, from);
    const int tab = FindCall(calls, isTab, from);
    const int line = FindCall(
        calls,
        [&](const sim::HostCall& call) {
          return call.function == "NewStringFromText" && call.args.find(effect) != std::string::npos;
        },
        from);
    ASSERT_GE(read, 0);
    ASSERT_GE(tab, 0);
    ASSERT_GE(line, 0);
    EXPECT_LT(read, tab);
    EXPECT_LT(tab, line);
    from = line + 1;
  }

  // The text the output gets is a copy of the one the lines went into, which is then given back.
  const int lastAppend = [&] {
    int last = -1;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
      if (calls[i].function == "AppendString") last = i;
    }
    return last;
  }();
  const int copied = FindCall(
      calls, [](const sim::HostCall& call) { return call.function == "NewStringCopy"; }, lastAppend);
  const int assigned =
      FindCall(calls, [](const sim::HostCall& call) { return call.function == "AssignString"; });
  ASSERT_GE(copied, 0) << "no copy of the description";
  ASSERT_GE(assigned, copied);
  const std::vector<std::string> copy = StringHandlesIn(calls[copied].args);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(StringHandlesIn(calls[lastAppend].args).front(), copy.front()) << "copied from the built text";
  EXPECT_EQ(StringHandlesIn(calls[assigned].args).front(), copy.back()) << "the output gets the copy";
  const int builtGone = DisposalOf(calls, copy.front());
  EXPECT_GT(builtGone, copied);
  EXPECT_LT(builtGone, assigned);
}

INSTANTIATE_TEST_SUITE_P(
    Conventions, MissingEntryTest,
    ::testing::Values(HostConventions{MissingEntryAnswer::kNullHandle, TextLifetime::kWhileItsObjectLives},
                      HostConventions{MissingEntryAnswer::kErrorCode, TextLifetime::kWhileItsObjectLives},
                      HostConventions{MissingEntryAnswer::kNullHandle, TextLifetime::kUntilTheNextCall},
                      HostConventions{MissingEntryAnswer::kErrorCode, TextLifetime::kUntilTheNextCall}),
    ConventionsName);

}  // namespace
