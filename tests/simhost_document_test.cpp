// The simulated document as the module meets it: through its suite tables.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "sim/document.h"
#include "sim/host.h"

namespace {

using sim::Colour;
using sim::EffectValue;
using sim::MakeFill;
using sim::MakeStroke;
using sim::NoColour;
using sim::StyleValue;

// Paints told apart by their first colour channel.
sim::PaintValue Fill(float tag) { return MakeFill(Colour(5, tag, 0, 0)); }
// Builds a stroke tagged the same way as Fill, so Order can read the tag back from the stroke
// colour's first channel.
sim::PaintValue Stroke(float tag) { return MakeStroke(Colour(5, tag, 0, 0)); }

// Three fills tagged 1, 2, 3 from top to bottom. The contents position counts the paints above it:
// 0 puts the contents above every fill and 3 puts it below all of them.
StyleValue ThreeFills(int32_t contents) {
  StyleValue style;
  style.paints = {Fill(1), Fill(2), Fill(3)};
  style.contents = contents;
  return style;
}

// A style that sets every field, so comparing a rebuilt style with Rich() checks that a parser
// round trip keeps all of them. It has two pre-effects, three paints (one carrying an effect of
// its own), two post-effects, a contents position, a focus fill and a name. The second pre-effect
// is the one EffectName later reports as having a null name.
StyleValue Rich() {
  StyleValue style;
  style.pre = {{"Blur", true}, {"", false, true}};
  style.paints = {MakeFill(Colour(5, 10, 20, 30), true, {{"Roughen", false}}),
                  MakeStroke(Colour(1, 0, 0, 0, 100), 2.5f, false), MakeFill(NoColour())};
  // Changes one parameter of the first paint away from its default, so a round trip must carry the
  // parameter block as well as the colour.
  style.paints[0].params.value[3] = 7.0f;
  style.post = {{"Drop Shadow", true}, {"Glow", true}};
  style.contents = 1;
  style.focusFill = 2;
  style.name = "Rich";
  style.unnamed = false;
  return style;
}

// Each test gets a fresh Host and that host's document. The helpers wrap suite calls in
// EXPECT_EQ(..., 0), so a failing call is reported and the helper hands back the output it had,
// null, instead of stopping the test.
class SimhostDocumentTest : public ::testing::Test {
 protected:
  // The parser is created empty; a style has to be loaded into it before its lists mean anything.
  StyleParserHandle NewParser() {
    StyleParserHandle parser = nullptr;
    EXPECT_EQ(parsers.CreateStyleParser(&parser), 0);
    return parser;
  }

  // Registers the value as a new style in the document, then loads it into a new parser.
  StyleParserHandle Load(const StyleValue& value) { return Load(doc.MakeStyle(value)); }
  StyleParserHandle Load(ArtStyleHandle style) {
    StyleParserHandle parser = NewParser();
    EXPECT_EQ(parsers.LoadStyleIntoParser(parser, style), 0);
    return parser;
  }

  // Index 0 is the topmost paint in the parser's list.
  PaintFieldHandle PaintAt(StyleParserHandle parser, int32_t index) {
    PaintFieldHandle paint = nullptr;
    EXPECT_EQ(parsers.PaintAt(parser, index, &paint), 0);
    return paint;
  }

  EffectHandle PostEffectAt(StyleParserHandle parser, int32_t index) {
    EffectHandle effect = nullptr;
    EXPECT_EQ(parsers.PostEffectAt(parser, index, &effect), 0);
    return effect;
  }

  // Creates a free paint that belongs to no list until InsertPaint places it. The two nulls are
  // the optional arguments, which NewFillPaint requires to be null.
  PaintFieldHandle NewFill(float tag) {
    FillRecord record = Fill(tag).fill;
    PaintFieldHandle paint = nullptr;
    EXPECT_EQ(parsers.NewFillPaint(&record, nullptr, nullptr, &paint), 0);
    return paint;
  }

  // Each successful call yields a new style handle, never the one that was loaded; the retention
  // tests depend on this.
  ArtStyleHandle Build(StyleParserHandle parser) {
    ArtStyleHandle style = nullptr;
    EXPECT_EQ(parsers.StyleFromParser(parser, &style), 0);
    return style;
  }

  // The paints of the parser by tag, top first.
  std::vector<float> Order(StyleParserHandle parser) {
    // Reads the parser's current value straight from the document instead of through the suite, so
    // these checks do not depend on the calls under test.
    std::vector<float> tags;
    for (const auto& paint : doc.ParserValueOf(parser).paints) {
      tags.push_back(paint.isFill ? paint.fill.colour.channel[0] : paint.stroke.colour.channel[0]);
    }
    return tags;
  }

  // Declared before doc so it is constructed first; doc is a reference into it.
  sim::Host host;
  sim::Document& doc = host.document();
  // The suite tables are fetched from static functions of Document rather than from this host. The
  // handle tests later treat a parser created through the same table while a second Host exists as
  // belonging to that other host.
  const ArtSuite& art = *sim::Document::ArtSuiteTable();
  const ArtStyleSuite& styles = *sim::Document::ArtStyleSuiteTable();
  const ArtStyleParserSuite& parsers = *sim::Document::ArtStyleParserSuiteTable();
  const MatchingArtSuite& matching = *sim::Document::MatchingArtSuiteTable();
  const DocumentSuite& documents = *sim::Document::DocumentSuiteTable();
};

// ---- the parser's lists

TEST_F(SimhostDocumentTest, LoadingAndRebuildingUnchangedGivesAnEqualNewStyleFromFreshObjects) {
  // Loading one style into two parsers has to give separate paint and effect objects, and
  // rebuilding without edits has to give a new handle whose value equals Rich().
  const ArtStyleHandle source = doc.MakeStyle(Rich());
  const StyleParserHandle first = Load(source);
  const StyleParserHandle second = Load(source);

  const ArtStyleHandle rebuilt = Build(first);
  EXPECT_NE(rebuilt, source);
  EXPECT_EQ(doc.StyleValueOf(rebuilt), Rich());
  EXPECT_NE(PaintAt(first, 0), PaintAt(second, 0));
  EXPECT_NE(PostEffectAt(first, 0), PostEffectAt(second, 0));

  // Loading again replaces what the parser described; the old objects are gone.
  const PaintFieldHandle old = PaintAt(first, 0);
  // Reloading replaces the parser's lists. The paint handle taken before is dead afterwards, so
  // PaintIsFill answers 0, the same answer the handle tests expect for any bad paint.
  ASSERT_EQ(parsers.LoadStyleIntoParser(first, doc.MakeStyle(ThreeFills(0))), 0);
  EXPECT_EQ(Order(first), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(parsers.PaintIsFill(old), 0);
}

TEST_F(SimhostDocumentTest, InsertingAtOrPastTheEndLandsAtTheBottom) {
  // With three paints, 3 is just past the end; 4 and INT32_MAX are further out and are clamped to
  // an append instead of being refused.
  for (int32_t position : {3, 4, INT32_MAX}) {
    SCOPED_TRACE(position);
    const StyleParserHandle parser = Load(ThreeFills(0));
    EXPECT_EQ(parsers.InsertPaint(parser, position, NewFill(9)), 0);
    EXPECT_EQ(Order(parser), (std::vector<float>{1, 2, 3, 9}));
  }

  const StyleParserHandle parser = Load(ThreeFills(0));
  const PaintFieldHandle paint = NewFill(9);
  // A negative position is refused outright and leaves the list unchanged, while a position past
  // the end is accepted.
  EXPECT_EQ(parsers.InsertPaint(parser, -1, paint), sim::kBadParameter);
  EXPECT_EQ(Order(parser), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(parsers.InsertPaint(parser, 1, paint), 0);
  EXPECT_EQ(Order(parser), (std::vector<float>{1, 9, 2, 3}));
  // The paint is now listed at index 1, so inserting it again is refused with kInUse instead of
  // creating a second entry.
  EXPECT_EQ(parsers.InsertPaint(parser, 0, paint), sim::kInUse) << "a listed paint is not listed twice";
}

// The contents position sits between paints and moves only when a paint above it comes or goes. A
// detach at an index below the contents lowers it by one (contents 1, detach 0 gives 0). An insert
// at an index at or above... more precisely, an insert at an index no greater than the contents
// raises it by one (contents 1, insert 1 gives 2; contents 1, insert 2 leaves 1). An insert past
// the end lands at the bottom, so contents 3 with an insert at 99 gives 4.
TEST_F(SimhostDocumentTest, TheContentsKeepTheirNeighboursWhenPaintsComeAndGo) {
  struct Case {
    int32_t contents;
    bool insert;  // else detach
    int32_t index;
    int32_t expected;
  };
  const Case cases[] = {
      {1, false, 0, 0}, {1, false, 1, 1}, {1, false, 2, 1}, {3, false, 2, 2},
      {0, false, 0, 0}, {1, true, 0, 2},  {1, true, 1, 2},  {1, true, 2, 1},
      {0, true, 0, 1},  {3, true, 3, 4},  {3, true, 99, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "contents " << c.contents << (c.insert ? " insert at " : " detach at ")
                                    << c.index);
    // The detach in these cases passes 1, so the detached paint is discarded rather than kept.
    const StyleParserHandle parser = Load(ThreeFills(c.contents));
    if (c.insert) {
      ASSERT_EQ(parsers.InsertPaint(parser, c.index, NewFill(9)), 0);
    } else {
      ASSERT_EQ(parsers.DetachPaint(parser, PaintAt(parser, c.index), 1), 0);
    }
    // Checks the suite answer and the document's own value, so the two cannot drift apart.
    EXPECT_EQ(parsers.ContentsPosition(parser), c.expected);
    EXPECT_EQ(doc.ParserValueOf(parser).contents, c.expected);
  }
}

// The contents may sit anywhere from 0 (above every paint) to PaintCount (below every paint). Each
// refusal has to leave the earlier position of 1 in place.
TEST_F(SimhostDocumentTest, ContentsArePlacedOnlyWithinZeroToPaintCount) {
  const StyleParserHandle parser = Load(ThreeFills(1));
  for (int32_t position : {-1, 4, INT32_MIN}) {
    EXPECT_EQ(parsers.PlaceContents(parser, position), sim::kBadParameter) << position;
    EXPECT_EQ(parsers.ContentsPosition(parser), 1);
  }
  for (int32_t position : {0, 3}) {
    EXPECT_EQ(parsers.PlaceContents(parser, position), 0);
    EXPECT_EQ(parsers.ContentsPosition(parser), position);
  }
}

// A DetachPaint flag of 0 keeps the paint alive outside the list and 1 discards it. A kept paint
// can still be read and can be inserted again, but it cannot be detached a second time because it
// is no longer listed.
TEST_F(SimhostDocumentTest, DetachedPaintsStayValidUntilReinsertedDiscardedOrTheirParserIsDisposed) {
  const StyleParserHandle parser = Load(ThreeFills(0));
  const PaintFieldHandle kept = PaintAt(parser, 0);
  ASSERT_EQ(parsers.DetachPaint(parser, kept, 0), 0);
  EXPECT_EQ(parsers.PaintCount(parser), 2);
  FillRecord record{};
  EXPECT_EQ(parsers.FillOfPaint(kept, &record, nullptr), 0);
  EXPECT_EQ(record.colour.channel[0], 1);
  EXPECT_EQ(parsers.DetachPaint(parser, kept, 0), sim::kBadParameter) << "not in the list any more";

  // Fill 1 was detached from the top, leaving 2, 3. Inserting it at 1 gives 2, 1, 3.
  ASSERT_EQ(parsers.InsertPaint(parser, 1, kept), 0);
  EXPECT_EQ(Order(parser), (std::vector<float>{2, 1, 3}));

  // Discarding kills the handle, so reading it or inserting it afterwards fails with kBadHandle.
  ASSERT_EQ(parsers.DetachPaint(parser, kept, 1), 0);
  EXPECT_EQ(parsers.FillOfPaint(kept, &record, nullptr), sim::kBadHandle);
  EXPECT_EQ(parsers.InsertPaint(parser, 0, kept), sim::kBadHandle);

  // A kept paint that is never reinserted is freed together with its parser. The live counters
  // fall back to zero, which also confirms that nothing else in this test leaked a parser, paint
  // or effect.
  const PaintFieldHandle orphan = PaintAt(parser, 0);
  ASSERT_EQ(parsers.DetachPaint(parser, orphan, 0), 0);
  ASSERT_EQ(parsers.DisposeStyleParser(parser), 0);
  EXPECT_EQ(parsers.PaintIsFill(orphan), 0);
  EXPECT_EQ(doc.LiveParsers(), 0);
  EXPECT_EQ(doc.LivePaints(), 0);
  EXPECT_EQ(doc.LiveEffects(), 0);
}

// Glow moves from the post list to the end of the pre list (99 is past the end). Drop Shadow moves
// to the top of the first paint's own effects, ahead of Roughen. Inserting Drop Shadow a second
// time is kInUse because it is listed once more.
TEST_F(SimhostDocumentTest, DetachedEffectsMoveBetweenListsOrAreDiscarded) {
  const StyleParserHandle parser = Load(Rich());
  const EffectHandle glow = PostEffectAt(parser, 1);
  ASSERT_EQ(parsers.DetachPostEffect(parser, glow, 0), 0);
  ASSERT_EQ(parsers.InsertPreEffect(parser, 99, glow), 0);
  const PaintFieldHandle fill = PaintAt(parser, 0);
  const EffectHandle shadow = PostEffectAt(parser, 0);
  ASSERT_EQ(parsers.DetachPostEffect(parser, shadow, 0), 0);
  ASSERT_EQ(parsers.InsertPaintEffect(parser, fill, 0, shadow), 0);
  EXPECT_EQ(parsers.InsertPaintEffect(parser, fill, 0, shadow), sim::kInUse);

  // The expected value is built from Rich(): Glow is appended to pre, Drop Shadow is placed first
  // on paint 0, and the post list is left empty.
  StyleValue expected = Rich();
  expected.pre.push_back({"Glow", true});
  expected.paints[0].effects.insert(expected.paints[0].effects.begin(), {"Drop Shadow", true});
  expected.post.clear();
  EXPECT_EQ(doc.ParserValueOf(parser), expected);

  // A discard flag of 1 kills the shadow handle. The paint is left with only its original Roughen
  // effect.
  ASSERT_EQ(parsers.DetachPaintEffect(parser, fill, shadow, 1), 0);
  const char* name = nullptr;
  EXPECT_EQ(parsers.EffectName(shadow, &name, nullptr, nullptr), sim::kBadHandle);
  EXPECT_EQ(parsers.PaintEffectCount(fill), 1);

  // ClearAllEffects empties the pre, post and per-paint lists and invalidates every effect it
  // held, including Glow, which had been moved.
  ASSERT_EQ(parsers.ClearAllEffects(parser), 0);
  const StyleValue cleared = doc.ParserValueOf(parser);
  EXPECT_TRUE(cleared.pre.empty() && cleared.post.empty() && cleared.paints[0].effects.empty());
  EXPECT_EQ(parsers.EffectIsVisible(glow, nullptr), sim::kBadHandle);
}

// New paints count as live objects at once but are not part of the parser, so PaintCount stays 3
// until one is inserted.
TEST_F(SimhostDocumentTest, NewPaintsBelongToNoListUntilInsertedAndKeepTheirKind) {
  const StyleParserHandle parser = Load(ThreeFills(0));
  const int32_t livePaints = doc.LivePaints();
  const PaintFieldHandle fill = NewFill(9);
  StrokeRecord strokeRecord = Stroke(8).stroke;
  PaintFieldHandle stroke = nullptr;
  ASSERT_EQ(parsers.NewStrokePaint(&strokeRecord, nullptr, &stroke), 0);
  EXPECT_EQ(parsers.PaintCount(parser), 3);
  EXPECT_EQ(doc.LivePaints(), livePaints + 2);

  // The outputs start at -1 so the test can show that a wrong-kind read writes nothing.
  StrokeRecord strokeOut{};
  strokeOut.width = -1;
  FillRecord fillOut{};
  fillOut.overprint = -1;
  EXPECT_EQ(parsers.StrokeOfPaint(fill, &strokeOut, nullptr), sim::kWrongPaintKind);
  EXPECT_EQ(parsers.FillOfPaint(stroke, &fillOut, nullptr), sim::kWrongPaintKind);
  EXPECT_EQ(strokeOut.width, -1);
  EXPECT_EQ(fillOut.overprint, -1);
  EXPECT_EQ(parsers.SetFillOfPaint(stroke, &fillOut, nullptr), sim::kWrongPaintKind);
  EXPECT_EQ(parsers.SetStrokeOfPaint(fill, &strokeOut, nullptr), sim::kWrongPaintKind);

  ASSERT_EQ(parsers.InsertPaint(parser, 0, stroke), 0);
  EXPECT_EQ(Order(parser), (std::vector<float>{8, 1, 2, 3}));

  // The non-null second argument (a pointer to marker) makes NewFillPaint refuse the call, and the
  // output handle stays null.
  const FillRecord record{};
  PaintFieldHandle refused = nullptr;
  int marker = 0;
  EXPECT_EQ(parsers.NewFillPaint(&record, &marker, nullptr, &refused), sim::kBadParameter);
  EXPECT_EQ(refused, nullptr);
}

// ---- focus

TEST_F(SimhostDocumentTest, TheFocusIsTheStylesChoiceElseTheTopmostPaintOfItsKind) {
  // A focus of -1 means the style made no choice, so the focus falls to the topmost paint of that
  // kind. For example, with Fill(1), Stroke(2), Stroke(3) and no fill choice, the fill focus is
  // index 0. With no paint of a kind at all, the answer is a null handle.
  struct Case {
    std::vector<sim::PaintValue> paints;
    int32_t focusFill;
    int32_t focusStroke;
    int32_t expectedFill;  // index, -1 = null
    int32_t expectedStroke;
  };
  const std::vector<Case> cases = {
      {{Stroke(1), Fill(2), Fill(3)}, 2, -1, 2, 0},
      {{Stroke(1), Fill(2), Fill(3)}, -1, -1, 1, 0},
      {{Fill(1), Stroke(2), Stroke(3)}, -1, 2, 0, 2},
      {{Stroke(1)}, -1, -1, -1, 0},
      {{}, -1, -1, -1, -1},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    StyleValue style;
    style.paints = cases[i].paints;
    style.focusFill = cases[i].focusFill;
    style.focusStroke = cases[i].focusStroke;
    const StyleParserHandle parser = Load(style);
    auto at = [&](int32_t index) { return index < 0 ? nullptr : PaintAt(parser, index); };
    // Both outputs start as live handles, so the checks show that the focus calls overwrite them,
    // with null when nothing is there, instead of leaving them as set.
    PaintFieldHandle fill = NewFill(0);
    PaintFieldHandle stroke = NewFill(0);
    EXPECT_EQ(parsers.FocusFillPaint(parser, &fill), 0);
    EXPECT_EQ(parsers.FocusStrokePaint(parser, &stroke), 0);
    EXPECT_EQ(fill, at(cases[i].expectedFill));
    EXPECT_EQ(stroke, at(cases[i].expectedStroke));
  }
}

// "Nothing there" comes as 0 and a null handle, or, on a host switched to the other answer, as an
// error code with the output left as the caller set it. Entries that are there answer alike.
TEST_F(SimhostDocumentTest, AMissingEntryIsANullHandleOrAnErrorThatLeavesTheOutput) {
  // inner exists so that one ArtParent read has a real parent, checked after the loop, to set
  // against the missing parent of top.
  const ArtHandle top = doc.AddArt({.name = "top"});
  const ArtHandle inner = doc.AddArt({.name = "inner", .parent = top});
  StyleValue strokeOnly;
  strokeOnly.paints = {Stroke(1)};
  const StyleParserHandle parser = Load(strokeOnly);
  const PaintFieldHandle marker = NewFill(9);  // a handle the caller set beforehand
  // A non-null value that no call would ever return; seeing it still in place shows the output was
  // left untouched.
  const auto setBefore = reinterpret_cast<ArtHandle>(uintptr_t{1});

  struct Read {
    const char* what;
    std::function<HostError(void** out)> call;
  };
  const std::vector<Read> missing = {
      {"focused fill",
       [&](void** out) { return parsers.FocusFillPaint(parser, reinterpret_cast<PaintFieldHandle*>(out)); }},
      {"parent of a top-level art",
       [&](void** out) { return art.ArtParent(top, reinterpret_cast<ArtHandle*>(out)); }},
      {"key object", [&](void** out) { return art.KeyArt(reinterpret_cast<ArtHandle*>(out)); }},
  };
  for (const sim::MissingEntryAnswer answer :
       {sim::MissingEntryAnswer::kNullHandle, sim::MissingEntryAnswer::kErrorCode}) {
    doc.SetMissingEntryAnswer(answer);
    const bool error = answer == sim::MissingEntryAnswer::kErrorCode;
    for (const Read& read : missing) {
      SCOPED_TRACE(std::string(read.what) + (error ? ", error code" : ", null handle"));
      // Only the "focused fill" read writes a paint handle, so it gets a real paint as its
      // sentinel. The art reads get setBefore.
      void* out = read.what[0] == 'f' ? static_cast<void*>(marker) : static_cast<void*>(setBefore);
      void* const before = out;
      // In kNullHandle mode a missing entry answers 0 and nulls the output. In kErrorCode mode it
      // answers kNoEntry and leaves the output as the caller set it.
      EXPECT_EQ(read.call(&out), error ? sim::kNoEntry : 0);
      EXPECT_EQ(out, error ? before : nullptr);
    }
    // Entries that do exist answer the same in both modes: the only stroke is the focus, and
    // inner's parent is top.
    PaintFieldHandle stroke = nullptr;
    EXPECT_EQ(parsers.FocusStrokePaint(parser, &stroke), 0);
    EXPECT_EQ(stroke, PaintAt(parser, 0));
    ArtHandle parent = nullptr;
    EXPECT_EQ(art.ArtParent(inner, &parent), 0);
    EXPECT_EQ(parent, top);
    PaintFieldHandle past = marker;
    // The parser has one paint, so index 1 is out of range. That is a bad parameter, not a missing
    // entry, and it is refused the same way in both modes.
    EXPECT_EQ(parsers.PaintAt(parser, 1, &past), sim::kBadParameter) << "past the count: refused either way";
    EXPECT_EQ(past, marker);
  }
}

// The focus is bound to the paint object, not to its index, so moving the paint moves the focus
// with it.
TEST_F(SimhostDocumentTest, TheFocusFollowsItsPaintAndIsBuiltIntoTheNewStyle) {
  StyleValue style;
  style.paints = {Fill(1), Fill(2), Stroke(3)};
  style.focusFill = 1;
  const StyleParserHandle parser = Load(style);
  const PaintFieldHandle focused = PaintAt(parser, 1);

  // After the detach the list is Fill 1, Stroke 3. Inserting at 3 is past the end, so the focused
  // fill lands at the bottom, at index 2, and the rebuilt style records focusFill 2.
  ASSERT_EQ(parsers.DetachPaint(parser, focused, 0), 0);
  ASSERT_EQ(parsers.InsertPaint(parser, 3, focused), 0);
  PaintFieldHandle answer = nullptr;
  EXPECT_EQ(parsers.FocusFillPaint(parser, &answer), 0);
  EXPECT_EQ(answer, focused);
  EXPECT_EQ(doc.StyleValueOf(Build(parser)).focusFill, 2);

  // Discarding the focused paint drops the choice. The query falls back to the topmost fill, and
  // the rebuilt style stores -1 because no choice was made explicitly.
  ASSERT_EQ(parsers.DetachPaint(parser, focused, 1), 0);
  EXPECT_EQ(parsers.FocusFillPaint(parser, &answer), 0);
  EXPECT_EQ(answer, PaintAt(parser, 0)) << "the topmost fill takes over";
  EXPECT_EQ(doc.StyleValueOf(Build(parser)).focusFill, -1);
}

// SetPaintFocus writes the focus into the given style in place. The shape keeps the same style
// handle, and StylesCreated does not move.
TEST_F(SimhostDocumentTest, SetPaintFocusChangesTheGivenStyleWithoutMakingANewOne) {
  StyleValue value;
  value.paints = {Fill(1), Fill(2), Stroke(3)};
  const ArtHandle shape = doc.AddArt({.name = "shape", .style = value});
  const ArtStyleHandle style = doc.StyleHandleOf(shape);
  const StyleParserHandle parser = Load(style);
  const int32_t stylesBefore = doc.StylesCreated();

  // Parser index 1 is Fill 2 and index 2 is Stroke 3, which sets focusFill 1 and then focusStroke
  // 2. Setting the stroke focus leaves the fill focus as it was.
  ASSERT_EQ(parsers.SetPaintFocus(style, parser, PaintAt(parser, 1)), 0);
  ASSERT_EQ(parsers.SetPaintFocus(style, parser, PaintAt(parser, 2)), 0);
  EXPECT_EQ(doc.StyleHandleOf(shape), style);
  EXPECT_EQ(doc.StylesCreated(), stylesBefore);
  value.focusFill = 1;
  value.focusStroke = 2;
  EXPECT_EQ(doc.StyleOf(shape), value);

  // A paint whose place in the parser is not a paint of its kind in the style is refused.
  ASSERT_EQ(parsers.InsertPaint(parser, 0, NewFill(9)), 0);
  // After the insert, parser index 3 holds Stroke 3, but the style has only three paints. The
  // index has no counterpart in the style, so the call is refused. A free paint that is in no list
  // is refused too, and the style value stays as it was.
  EXPECT_EQ(parsers.SetPaintFocus(style, parser, PaintAt(parser, 3)), sim::kBadParameter);
  EXPECT_EQ(parsers.SetPaintFocus(style, parser, NewFill(8)), sim::kBadParameter);
  EXPECT_EQ(doc.StyleOf(shape), value);
}

// ---- handle validation

class SimhostDocumentHandleTest : public SimhostDocumentTest {
 protected:
  // Sets up one live handle of each kind. keptEffect (Glow) is detached but kept alive, and
  // freeFill is a new paint in no list. The rows below use both as arguments that must still be
  // free once every refused call has run.
  void SetUp() override {
    shape = doc.AddArt({.name = "shape", .style = Rich()});
    style = doc.StyleHandleOf(shape);
    parser = Load(style);
    listedFill = PaintAt(parser, 0);
    ASSERT_EQ(parsers.PaintEffectAt(listedFill, 0, &paintEffect), 0);
    ASSERT_EQ(parsers.PreEffectAt(parser, 0, &preEffect), 0);
    keptEffect = PostEffectAt(parser, 1);
    ASSERT_EQ(parsers.DetachPostEffect(parser, keptEffect, 0), 0);
    freeFill = NewFill(9);
    // The snapshot taken here is what every refused call must leave the parser equal to.
    before = doc.ParserValueOf(parser);

    // Stale handles of every kind.
    const StyleParserHandle gone = Load(Rich());
    const PaintFieldHandle stalePaint = PaintAt(gone, 0);
    const EffectHandle staleEffect = PostEffectAt(gone, 0);
    ASSERT_EQ(parsers.DisposeStyleParser(gone), 0);
    const ArtHandle staleArt = doc.AddArt({.name = "gone"});
    doc.RemoveArt(staleArt);
    // With a retention of 1, making a second unused style reclaims the first, oldest one. That
    // gives a stale style handle. Retention is then raised again so the test's own styles survive.
    doc.SetStyleRetention(1);
    const ArtStyleHandle staleStyle = doc.MakeStyle({});
    doc.MakeStyle({});
    doc.SetStyleRetention(4096);
    ASSERT_FALSE(doc.IsLiveStyle(staleStyle));
    // Foreign: another document's objects, alive or gone with their host.
    const ArtHandle foreignArt = other.AddArt({.name = "elsewhere"});
    StyleParserHandle foreignParser = nullptr;
    {
      // The parser is created while this second Host exists, and that Host is destroyed at the end
      // of the block, so the handle belongs to a host that is gone.
      sim::Host inner;
      ASSERT_EQ(parsers.CreateStyleParser(&foreignParser), 0);
    }
    // Besides null, stale and foreign handles, the list holds a made-up small value, the address
    // of a test object that is no handle at all, and an address offset far from the live parser.
    common = {nullptr,       stalePaint,
              staleEffect,   gone,
              staleArt,      staleStyle,
              foreignArt,    other.StyleHandleOf(foreignArt),
              foreignParser, reinterpret_cast<void*>(uintptr_t{0x1234}),
              &before,       reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(parser) + 1000000)};
  }

  // Every bad handle for a parameter of some kind: the common ones plus a live one of another kind.
  std::vector<const void*> BadFor(const void* liveOfAnotherKind) const {
    // Adds a live handle of the wrong kind for the parameter under test, so each row also proves
    // that kinds are told apart.
    std::vector<const void*> bad = common;
    bad.push_back(liveOfAnotherKind);
    return bad;
  }

  sim::Document other;
  ArtHandle shape = nullptr;
  ArtStyleHandle style = nullptr;
  StyleParserHandle parser = nullptr;
  PaintFieldHandle listedFill = nullptr;
  PaintFieldHandle freeFill = nullptr;
  EffectHandle paintEffect = nullptr;
  EffectHandle preEffect = nullptr;
  EffectHandle keptEffect = nullptr;
  StyleValue before;
  std::vector<const void*> common;
};

template <class Handle>
Handle As(const void* handle) {
  // Casts away const so the same pointer can be passed as any handle type.
  return static_cast<Handle>(const_cast<void*>(handle));
}

// A call with one bad handle: true when it was refused and left its outputs alone.
using Probe = std::function<bool(const void* bad)>;

template <class Out>
Out Untouched() {
  // Fills the output with a fixed byte pattern. Any write by a refusing call changes at least one
  // byte, and Same detects it.
  Out out;
  std::memset(static_cast<void*>(&out), 0x5A, sizeof out);
  return out;
}

template <class Out>
bool Same(const Out& a, const Out& b) {
  return std::memcmp(&a, &b, sizeof(Out)) == 0;
}

// Refused with an error code and the output as it was.
template <class Out, class Call>
Probe Refuses(Call call) {
  // The probe passes only when the call returns non-zero and the output bytes still match a
  // freshly filled value.
  return [call](const void* bad) {
    Out out = Untouched<Out>();
    return call(bad, &out) != 0 && Same(out, Untouched<Out>());
  };
}

TEST_F(SimhostDocumentHandleTest, EveryCallRefusesNullStaleForeignMadeUpAndWrongKindHandles) {
  const auto& p = parsers;
  struct Row {
    const char* call;
    const void* wrongKind;
    Probe probe;
  };
  // Calls that return a count or a flag instead of an error answer 0 for a bad handle, so their
  // probes test == 0. wrongKind is a live handle of another kind: an art for parser and style
  // parameters, an effect for paints, a paint for effects, and a style for arts.
  const Row rows[] = {
      // parser parameters
      {"DisposeStyleParser", shape,
       [&](const void* b) { return p.DisposeStyleParser(As<StyleParserHandle>(b)) != 0; }},
      {"LoadStyleIntoParser", shape,
       [&](const void* b) { return p.LoadStyleIntoParser(As<StyleParserHandle>(b), style) != 0; }},
      {"PreEffectCount", shape,
       [&](const void* b) { return p.PreEffectCount(As<StyleParserHandle>(b)) == 0; }},
      {"PostEffectCount", shape,
       [&](const void* b) { return p.PostEffectCount(As<StyleParserHandle>(b)) == 0; }},
      {"PaintCount", shape, [&](const void* b) { return p.PaintCount(As<StyleParserHandle>(b)) == 0; }},
      {"ContentsPosition", shape,
       [&](const void* b) { return p.ContentsPosition(As<StyleParserHandle>(b)) == 0; }},
      {"PreEffectAt", shape, Refuses<EffectHandle>([&](const void* b, EffectHandle* o) {
         return p.PreEffectAt(As<StyleParserHandle>(b), 0, o);
       })},
      {"PostEffectAt", shape, Refuses<EffectHandle>([&](const void* b, EffectHandle* o) {
         return p.PostEffectAt(As<StyleParserHandle>(b), 0, o);
       })},
      {"PaintAt", shape, Refuses<PaintFieldHandle>([&](const void* b, PaintFieldHandle* o) {
         return p.PaintAt(As<StyleParserHandle>(b), 0, o);
       })},
      {"InsertPreEffect", shape,
       [&](const void* b) { return p.InsertPreEffect(As<StyleParserHandle>(b), 0, keptEffect) != 0; }},
      {"InsertPaint", shape,
       [&](const void* b) { return p.InsertPaint(As<StyleParserHandle>(b), 0, freeFill) != 0; }},
      {"InsertPaintEffect", shape,
       [&](const void* b) {
         return p.InsertPaintEffect(As<StyleParserHandle>(b), listedFill, 0, keptEffect) != 0;
       }},
      {"DetachPreEffect", shape,
       [&](const void* b) { return p.DetachPreEffect(As<StyleParserHandle>(b), preEffect, 1) != 0; }},
      {"DetachPaint", shape,
       [&](const void* b) { return p.DetachPaint(As<StyleParserHandle>(b), listedFill, 1) != 0; }},
      {"DetachPaintEffect", shape,
       [&](const void* b) {
         return p.DetachPaintEffect(As<StyleParserHandle>(b), listedFill, paintEffect, 1) != 0;
       }},
      {"ClearAllEffects", shape,
       [&](const void* b) { return p.ClearAllEffects(As<StyleParserHandle>(b)) != 0; }},
      {"FocusFillPaint", shape, Refuses<PaintFieldHandle>([&](const void* b, PaintFieldHandle* o) {
         return p.FocusFillPaint(As<StyleParserHandle>(b), o);
       })},
      {"FocusStrokePaint", shape, Refuses<PaintFieldHandle>([&](const void* b, PaintFieldHandle* o) {
         return p.FocusStrokePaint(As<StyleParserHandle>(b), o);
       })},
      {"SetPaintFocus(parser)", shape,
       [&](const void* b) { return p.SetPaintFocus(style, As<StyleParserHandle>(b), listedFill) != 0; }},
      {"PlaceContents", shape,
       [&](const void* b) { return p.PlaceContents(As<StyleParserHandle>(b), 0) != 0; }},
      {"StyleFromParser", shape, Refuses<ArtStyleHandle>([&](const void* b, ArtStyleHandle* o) {
         return p.StyleFromParser(As<StyleParserHandle>(b), o);
       })},
      // paint parameters
      {"PaintEffectCount", preEffect,
       [&](const void* b) { return p.PaintEffectCount(As<PaintFieldHandle>(b)) == 0; }},
      {"PaintIsFill", preEffect, [&](const void* b) { return p.PaintIsFill(As<PaintFieldHandle>(b)) == 0; }},
      {"PaintEffectAt", preEffect, Refuses<EffectHandle>([&](const void* b, EffectHandle* o) {
         return p.PaintEffectAt(As<PaintFieldHandle>(b), 0, o);
       })},
      {"InsertPaint(paint)", preEffect,
       [&](const void* b) { return p.InsertPaint(parser, 0, As<PaintFieldHandle>(b)) != 0; }},
      {"InsertPaintEffect(paint)", preEffect,
       [&](const void* b) {
         return p.InsertPaintEffect(parser, As<PaintFieldHandle>(b), 0, keptEffect) != 0;
       }},
      {"DetachPaint(paint)", preEffect,
       [&](const void* b) { return p.DetachPaint(parser, As<PaintFieldHandle>(b), 1) != 0; }},
      {"DetachPaintEffect(paint)", preEffect,
       [&](const void* b) {
         return p.DetachPaintEffect(parser, As<PaintFieldHandle>(b), paintEffect, 1) != 0;
       }},
      {"SetPaintFocus(paint)", preEffect,
       [&](const void* b) { return p.SetPaintFocus(style, parser, As<PaintFieldHandle>(b)) != 0; }},
      {"FillOfPaint", preEffect, Refuses<FillRecord>([&](const void* b, FillRecord* o) {
         return p.FillOfPaint(As<PaintFieldHandle>(b), o, nullptr);
       })},
      {"StrokeOfPaint", preEffect, Refuses<StrokeRecord>([&](const void* b, StrokeRecord* o) {
         return p.StrokeOfPaint(As<PaintFieldHandle>(b), o, nullptr);
       })},
      {"SetFillOfPaint", preEffect,
       [&](const void* b) {
         const FillRecord record{};
         return p.SetFillOfPaint(As<PaintFieldHandle>(b), &record, nullptr) != 0;
       }},
      {"SetStrokeOfPaint", preEffect,
       [&](const void* b) {
         const StrokeRecord record{};
         return p.SetStrokeOfPaint(As<PaintFieldHandle>(b), &record, nullptr) != 0;
       }},
      {"PaintIsVisible", preEffect, Refuses<int32_t>([&](const void* b, int32_t* o) {
         return p.PaintIsVisible(As<PaintFieldHandle>(b), o);
       })},
      // effect parameters
      {"InsertPreEffect(effect)", freeFill,
       [&](const void* b) { return p.InsertPreEffect(parser, 0, As<EffectHandle>(b)) != 0; }},
      {"InsertPaintEffect(effect)", freeFill,
       [&](const void* b) { return p.InsertPaintEffect(parser, listedFill, 0, As<EffectHandle>(b)) != 0; }},
      {"DetachPreEffect(effect)", freeFill,
       [&](const void* b) { return p.DetachPreEffect(parser, As<EffectHandle>(b), 1) != 0; }},
      {"DetachPostEffect(effect)", freeFill,
       [&](const void* b) { return p.DetachPostEffect(parser, As<EffectHandle>(b), 1) != 0; }},
      {"DetachPaintEffect(effect)", freeFill,
       [&](const void* b) { return p.DetachPaintEffect(parser, listedFill, As<EffectHandle>(b), 1) != 0; }},
      {"EffectName", freeFill, Refuses<const char*>([&](const void* b, const char** o) {
         return p.EffectName(As<EffectHandle>(b), o, nullptr, nullptr);
       })},
      {"EffectIsVisible", freeFill, Refuses<int32_t>([&](const void* b, int32_t* o) {
         return p.EffectIsVisible(As<EffectHandle>(b), o);
       })},
      // style parameters
      {"LoadStyleIntoParser(style)", shape,
       [&](const void* b) { return p.LoadStyleIntoParser(parser, As<ArtStyleHandle>(b)) != 0; }},
      {"SetPaintFocus(style)", shape,
       [&](const void* b) { return p.SetPaintFocus(As<ArtStyleHandle>(b), parser, listedFill) != 0; }},
      {"ApplyArtStyle(style)", shape,
       [&](const void* b) { return styles.ApplyArtStyle(shape, As<ArtStyleHandle>(b)) != 0; }},
      {"StyleNameOf", shape, Refuses<StringHandle>([&](const void* b, StringHandle* o) {
         // StyleNameOf has a second output. If a refused call writes unnamed, the lambda returns 0
         // so the probe fails.
         int32_t unnamed = 7;
         const HostError result = styles.StyleNameOf(As<ArtStyleHandle>(b), o, &unnamed);
         return unnamed == 7 ? result : 0;
       })},
      {"StyleIsUsable", shape,
       [&](const void* b) { return styles.StyleIsUsable(As<ArtStyleHandle>(b)) == 0; }},
      // art parameters
      {"ArtTypeOf", style,
       Refuses<int16_t>([&](const void* b, int16_t* o) { return art.ArtTypeOf(As<ArtHandle>(b), o); })},
      {"ArtAttributes", style, Refuses<int32_t>([&](const void* b, int32_t* o) {
         return art.ArtAttributes(As<ArtHandle>(b), -1, o);
       })},
      {"ArtParent", style,
       Refuses<ArtHandle>([&](const void* b, ArtHandle* o) { return art.ArtParent(As<ArtHandle>(b), o); })},
      {"ArtIsLayerGroup", style,
       Refuses<int32_t>([&](const void* b, int32_t* o) { return art.ArtIsLayerGroup(As<ArtHandle>(b), o); })},
      {"ArtStyleOf", style, Refuses<ArtStyleHandle>([&](const void* b, ArtStyleHandle* o) {
         return styles.ArtStyleOf(As<ArtHandle>(b), o);
       })},
      {"ApplyArtStyle(art)", style,
       [&](const void* b) { return styles.ApplyArtStyle(As<ArtHandle>(b), style) != 0; }},
  };

  // A refused StyleNameOf must not allocate a host string; the count is compared after every row
  // has run.
  const int32_t liveStrings = host.state().LiveStrings();
  for (const Row& row : rows) {
    const std::vector<const void*> bad = BadFor(row.wrongKind);
    for (std::size_t i = 0; i < bad.size(); ++i) {
      EXPECT_TRUE(row.probe(bad[i])) << row.call << " accepted bad handle #" << i;
    }
  }
  // Each row passes the same live parser, fill, effects and style alongside the bad handle.
  // Afterwards the parser is unchanged, the shape still wears its style, and keptEffect and
  // freeFill can still be inserted, so no refused call used them up.
  EXPECT_EQ(doc.ParserValueOf(parser), before) << "a refused call changed the parser";
  EXPECT_EQ(doc.StyleHandleOf(shape), style);
  EXPECT_EQ(host.state().LiveStrings(), liveStrings);
  EXPECT_EQ(parsers.InsertPreEffect(parser, 0, keptEffect), 0) << "the kept effect is still kept";
  EXPECT_EQ(parsers.InsertPaint(parser, 0, freeFill), 0) << "the new paint is still free";
}

TEST_F(SimhostDocumentTest, NullOutputsAndIndicesOutsideTheListsAreRefused) {
  const StyleParserHandle parser = Load(Rich());
  const PaintFieldHandle fill = PaintAt(parser, 0);
  EffectHandle effect = nullptr;
  PaintFieldHandle paint = nullptr;
  // Rich() has three paints, two pre-effects and one effect on the first paint. Each list's first
  // invalid index replaces 3 for the shorter lists: 2 for the pre-effects and 1 for the paint
  // effects.
  for (int32_t index : {-1, 3, INT32_MAX, INT32_MIN}) {
    EXPECT_EQ(parsers.PaintAt(parser, index, &paint), sim::kBadParameter) << index;
    EXPECT_EQ(parsers.PreEffectAt(parser, index == 3 ? 2 : index, &effect), sim::kBadParameter) << index;
    EXPECT_EQ(parsers.PaintEffectAt(fill, index == 3 ? 1 : index, &effect), sim::kBadParameter) << index;
  }
  // Every refused index lookup left its output null.
  EXPECT_EQ(paint, nullptr);
  EXPECT_EQ(effect, nullptr);
  // A null output pointer is refused in every suite, and the parser's value stays Rich().
  EXPECT_NE(parsers.CreateStyleParser(nullptr), 0);
  EXPECT_NE(parsers.PaintAt(parser, 0, nullptr), 0);
  EXPECT_NE(parsers.FillOfPaint(fill, nullptr, nullptr), 0);
  EXPECT_NE(parsers.StyleFromParser(parser, nullptr), 0);
  EXPECT_NE(parsers.EffectName(PostEffectAt(parser, 0), nullptr, nullptr, nullptr), 0);
  EXPECT_NE(matching.SelectedArtList(nullptr, nullptr), 0);
  EXPECT_NE(art.KeyArt(nullptr), 0);
  EXPECT_NE(documents.DocumentColourModel(nullptr), 0);
  EXPECT_EQ(doc.ParserValueOf(parser), Rich());
}

// ---- styles

TEST_F(SimhostDocumentTest, StyleIsUsableAnswersTheUsableFlagAndZeroForAnythingElse) {
  // StyleIsUsable answers the style's usable flag for a live style. For null, for handles of other
  // kinds and for styles marked unusable, it answers 0.
  const ArtHandle shape = doc.AddArt({.name = "shape", .style = ThreeFills(0)});
  const ArtStyleHandle current = doc.StyleHandleOf(shape);
  const ArtStyleHandle unusable = doc.MakeStyle(Rich());
  doc.SetStyleUsable(unusable, false);
  const StyleParserHandle parser = Load(current);

  const struct {
    const char* what;
    const void* style;
    int32_t expected;
  } cases[] = {
      {"current style", current, 1},    {"built from a parser", Build(parser), 1},
      {"marked unusable", unusable, 0}, {"null", nullptr, 0},
      {"an art handle", shape, 0},      {"a parser handle", parser, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(styles.StyleIsUsable(As<ArtStyleHandle>(c.style)), c.expected) << c.what;
  }

  // Applying an unusable style is refused with kNotUsable and the shape keeps its style. Once the
  // style is marked usable, the same apply succeeds.
  EXPECT_EQ(styles.ApplyArtStyle(shape, unusable), sim::kNotUsable);
  EXPECT_EQ(doc.StyleHandleOf(shape), current);
  doc.SetStyleUsable(unusable, true);
  EXPECT_EQ(styles.ApplyArtStyle(shape, unusable), 0);
  EXPECT_EQ(doc.StyleOf(shape), Rich());
}

TEST_F(SimhostDocumentTest, UnusedStylesBeyondTheRetentionAreReclaimedOldestFirst) {
  // With a retention of 3, only the three newest unused styles survive. The style a shape wears is
  // not counted.
  doc.SetStyleRetention(3);
  const ArtHandle shape = doc.AddArt({.name = "shape", .style = ThreeFills(0)});
  const ArtStyleHandle worn = doc.StyleHandleOf(shape);
  const StyleParserHandle parser = Load(worn);
  std::vector<ArtStyleHandle> built;
  // Ten builds leave built[7] to built[9], so the document holds those three plus the worn style,
  // four in all. Reading built[0] through the document throws.
  for (int i = 0; i < 10; ++i) built.push_back(Build(parser));

  EXPECT_EQ(doc.LiveStyles(), 1 + 3);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(styles.StyleIsUsable(built[i]), i >= 7 ? 1 : 0) << i;
  EXPECT_EQ(styles.StyleIsUsable(worn), 1) << "a style in use is never reclaimed";
  EXPECT_THROW(doc.StyleValueOf(built[0]), std::invalid_argument);

  // Wearing built[9] makes the old worn style unused, and it enters as the oldest. The next build
  // gives four unused styles (worn, 7, 8 and the new one), so worn is reclaimed, while the shape's
  // value is still ThreeFills(0).
  ASSERT_EQ(styles.ApplyArtStyle(shape, built[9]), 0);
  Build(parser);
  EXPECT_FALSE(doc.IsLiveStyle(worn)) << "once unused it is the oldest";
  EXPECT_EQ(doc.StyleOf(shape), ThreeFills(0));
  EXPECT_EQ(doc.LiveStyles(), 3 + 1);
}

TEST_F(SimhostDocumentTest, StyleNameOfHandsTheCallerANewStringEvenForUnnamedStyles) {
  // The name is returned as a new host string even when the unnamed flag is 1. The caller owns it
  // and must dispose of it, which the live-string count checks.
  for (bool unnamed : {false, true}) {
    StyleValue value = ThreeFills(0);
    value.name = "Ocean";
    value.unnamed = unnamed;
    const int32_t liveStrings = host.state().LiveStrings();
    StringHandle name = nullptr;
    int32_t flag = -1;
    ASSERT_EQ(styles.StyleNameOf(doc.MakeStyle(value), &name, &flag), 0);
    EXPECT_EQ(host.state().TextOf(name), "Ocean");
    EXPECT_EQ(flag, unnamed ? 1 : 0);
    EXPECT_EQ(host.state().LiveStrings(), liveStrings + 1);
    host.state().DisposeHostString(name);
  }
}

TEST_F(SimhostDocumentTest, EffectNamesAreHostOwnedAndMayBeNull) {
  const StyleParserHandle parser = Load(Rich());
  const struct {
    int32_t index;
    const char* expected;
  } cases[] = {{0, "Blur"}, {1, nullptr}};
  // The first pre-effect of Rich() is named Blur. The second has a null name, which EffectName
  // writes as null instead of leaving "untouched" in place.
  for (const auto& c : cases) {
    EffectHandle effect = nullptr;
    ASSERT_EQ(parsers.PreEffectAt(parser, c.index, &effect), 0);
    const char* name = "untouched";
    int32_t unused1 = 5;
    // The fourth argument is optional and may be null.
    ASSERT_EQ(parsers.EffectName(effect, &name, &unused1, nullptr), 0);
    if (c.expected) {
      EXPECT_STREQ(name, c.expected);
    } else {
      EXPECT_EQ(name, nullptr);
    }
  }
}

// Some hosts lend a name from one buffer that their next call, of any suite, overwrites.
TEST_F(SimhostDocumentTest, LentUntilTheNextCallANameIsOverwrittenByTheNextCallOfAnySuite) {
  // longName is appended after Rich()'s two post-effects, so it is the post-effect at index 2.
  StyleValue style = Rich();
  const std::string longName(300, 'L');  // longer than the buffer first lent from
  style.post.push_back({longName, true});
  const StyleParserHandle parser = Load(style);
  EffectHandle blur = nullptr;
  ASSERT_EQ(parsers.PreEffectAt(parser, 0, &blur), 0);
  const EffectHandle longOne = PostEffectAt(parser, 2);
  const MenuSuite* menus = nullptr;
  // The menu suite is acquired only to make a call through another suite. It is released at the
  // end.
  ASSERT_EQ(sim::HostBasicTable()->AcquireHostSuite(kMenuSuiteName, kMenuSuiteVersion,
                                                    reinterpret_cast<const void**>(&menus)),
            0);
  MenuGroupHandle about = nullptr;
  ASSERT_EQ(menus->MenuGroupAt(0, &about), 0);

  // By default a name lives as long as its object.
  const char* name = nullptr;
  // By default a lent name stays valid as long as its object, so the PaintCount call in between
  // leaves it intact.
  ASSERT_EQ(parsers.EffectName(blur, &name, nullptr, nullptr), 0);
  EXPECT_EQ(parsers.PaintCount(parser), 3);
  EXPECT_STREQ(name, "Blur");

  // From here on, every lent name shares one buffer. The next call, from any suite, overwrites it.
  host.state().SetLentTexts(sim::TextLifetime::kUntilTheNextCall);
  EXPECT_EQ(host.state().LentTextLifetime(), sim::TextLifetime::kUntilTheNextCall);
  ASSERT_EQ(parsers.EffectName(blur, &name, nullptr, nullptr), 0);
  EXPECT_STREQ(name, "Blur");
  const char* groupName = nullptr;
  ASSERT_EQ(menus->MenuGroupNameOf(about, &groupName), 0);  // another suite's call
  EXPECT_STREQ(groupName, "About");
  // name and groupName point into the same buffer, so reading name now yields the menu group's
  // text.
  EXPECT_STREQ(name, "About") << "lent from the one buffer";
  // A call that lends no text fills the buffer's last text with '#', so "About" becomes five '#'
  // characters.
  EXPECT_EQ(parsers.PaintCount(parser), 3);
  EXPECT_STREQ(groupName, "#####");

  const char* longLent = nullptr;
  ASSERT_EQ(parsers.EffectName(longOne, &longLent, nullptr, nullptr), 0);
  // Lending a 300-character name fits in the buffer. The PreEffectAt call after it overwrites all
  // 300 characters with '#'.
  EXPECT_EQ(longLent, longName);
  EffectHandle unnamed = nullptr;
  ASSERT_EQ(parsers.PreEffectAt(parser, 1, &unnamed), 0);
  EXPECT_EQ(longLent, std::string(300, '#')) << "a late read finds the overwritten bytes";

  // A call that fails still overwrites what was lent; a null name stays null.
  ASSERT_EQ(parsers.EffectName(blur, &name, nullptr, nullptr), 0);
  EXPECT_STREQ(name, "Blur");
  // The call with a null handle fails but still fills the buffer, so "Blur" reads as four '#'. A
  // null name is written as null, not as a pointer into the buffer.
  EXPECT_NE(parsers.EffectName(nullptr, &groupName, nullptr, nullptr), 0);
  EXPECT_STREQ(name, "####");
  ASSERT_EQ(parsers.EffectName(unnamed, &name, nullptr, nullptr), 0);
  EXPECT_EQ(name, nullptr);

  EXPECT_EQ(sim::HostBasicTable()->ReleaseHostSuite(kMenuSuiteName, kMenuSuiteVersion), 0);
}

// ---- art, selection, document

TEST_F(SimhostDocumentTest, TheSelectionListStaysAsHandedOutUntilTheNextCall) {
  // The selection starts empty, and the call answers a count of 0.
  ArtHandle** list = nullptr;
  int32_t count = -1;
  ASSERT_EQ(matching.SelectedArtList(&list, &count), 0);
  EXPECT_EQ(count, 0);

  const ArtHandle a = doc.AddArt({.name = "a"});
  const ArtHandle b = doc.AddArt({.name = "b"});
  // A null entry is handed out as part of the list and counted, giving 3.
  doc.SetSelection({a, b, nullptr});
  ASSERT_EQ(matching.SelectedArtList(&list, &count), 0);
  ASSERT_EQ(count, 3);
  // Changing the selection leaves the list already handed out as it was. Only the next
  // SelectedArtList call shows the change.
  doc.SetSelection({b});
  EXPECT_EQ((*list)[0], a);
  EXPECT_EQ((*list)[1], b);
  EXPECT_EQ((*list)[2], nullptr);

  ASSERT_EQ(matching.SelectedArtList(&list, &count), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ((*list)[0], b);
}

TEST_F(SimhostDocumentTest, ArtQueriesAnswerWhatTheDocumentHolds) {
  // With no key object, KeyArt answers 0 and writes null over the caller's value (in the default
  // null-handle mode).
  ArtHandle key = reinterpret_cast<ArtHandle>(uintptr_t{1});
  ASSERT_EQ(art.KeyArt(&key), 0);
  EXPECT_EQ(key, nullptr) << "no key object";

  const ArtHandle layer = doc.AddArt({.name = "layer", .type = 4, .layerGroup = true});
  // The type is returned as given. Attributes are bit flags, and ArtAttributes answers the stored
  // bits masked by the request: 8 & (8|2) gives 8, and 1 & (8|2) gives 0.
  const ArtHandle shape = doc.AddArt({.name = "shape", .type = -3, .parent = layer, .attributes = 8 | 2});
  doc.SetKeyArt(shape);
  doc.SetColourModel(2);

  int16_t type = 0;
  int32_t flag = -1;
  ArtHandle parent = nullptr;
  int16_t model = 0;
  EXPECT_EQ(art.KeyArt(&key), 0);
  EXPECT_EQ(key, shape);
  EXPECT_EQ(art.ArtTypeOf(shape, &type), 0);
  EXPECT_EQ(type, -3);
  EXPECT_EQ(art.ArtAttributes(shape, 8, &flag), 0);
  EXPECT_EQ(flag, 8);
  EXPECT_EQ(art.ArtAttributes(shape, 1, &flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(art.ArtParent(shape, &parent), 0);
  EXPECT_EQ(parent, layer);
  EXPECT_EQ(art.ArtIsLayerGroup(parent, &flag), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(documents.DocumentColourModel(&model), 0);
  EXPECT_EQ(model, 2);
}

TEST_F(SimhostDocumentTest, RemovingArtRemovesWhatIsInsideAndDropsItFromSelectionAndKey) {
  const ArtHandle group = doc.AddArt({.name = "group"});
  const ArtHandle inner = doc.AddArt({.name = "inner", .parent = group});
  const ArtHandle keep = doc.AddArt({.name = "keep"});
  doc.SetSelection({inner, keep});
  doc.SetKeyArt(inner);

  // Removing a group kills the art inside it. The selection and key object drop it, so keep is the
  // only art left and it stays selected, with no key object.
  doc.RemoveArt(group);
  int16_t type = 0;
  EXPECT_EQ(art.ArtTypeOf(inner, &type), sim::kBadHandle);
  EXPECT_EQ(doc.Arts(), std::vector<ArtHandle>{keep});
  EXPECT_EQ(doc.Selection(), std::vector<ArtHandle>{keep});
  EXPECT_EQ(doc.KeyArt(), nullptr);
}

TEST_F(SimhostDocumentTest, ChildrenAreListedInStepWithAddingAndRemoving) {
  const ArtHandle layer = doc.AddArt({.name = "layer", .layerGroup = true});
  const ArtHandle first = doc.AddArt({.name = "first", .parent = layer});
  const ArtHandle group = doc.AddArt({.name = "group", .parent = layer});
  const ArtHandle inner = doc.AddArt({.name = "inner", .parent = group});
  const ArtHandle last = doc.AddArt({.name = "last", .parent = layer});
  // Children are listed in creation order, and only direct children are listed: inner appears
  // under group, not under layer.
  EXPECT_EQ(doc.ChildrenOf(layer), (std::vector<ArtHandle>{first, group, last})) << "in creation order";
  EXPECT_EQ(doc.ChildrenOf(group), std::vector<ArtHandle>{inner});
  EXPECT_EQ(doc.ChildrenOf(inner), std::vector<ArtHandle>{});

  doc.RemoveArt(group);
  EXPECT_EQ(doc.ChildrenOf(layer), (std::vector<ArtHandle>{first, last}));
  // ChildrenOf on a removed art, or on art that was inside one, throws instead of answering an
  // empty list.
  EXPECT_THROW(doc.ChildrenOf(group), std::invalid_argument) << "a removed art has no children to list";
  EXPECT_THROW(doc.ChildrenOf(inner), std::invalid_argument);
  const ArtHandle added = doc.AddArt({.name = "added", .parent = layer});
  // Art added after a removal goes to the end of its parent's children.
  EXPECT_EQ(doc.ChildrenOf(layer), (std::vector<ArtHandle>{first, last, added}));
  doc.RemoveArt(layer);
  EXPECT_THROW(doc.ChildrenOf(first), std::invalid_argument);
}

TEST_F(SimhostDocumentTest, ArtsAreFoundByNameInStepWithAddingAndRemoving) {
  EXPECT_EQ(doc.FirstArt(), nullptr);
  const ArtHandle group = doc.AddArt({.name = "twin"});
  const ArtHandle inner = doc.AddArt({.name = "inner", .parent = group});
  const ArtHandle later = doc.AddArt({.name = "twin"});
  const ArtHandle other = doc.AddArt({.name = "other"});
  // When names repeat, FindArt answers the first created. Removing that art hands the name to the
  // next one, and art inside the removed one can no longer be found.
  EXPECT_EQ(doc.FindArt("twin"), group) << "the first created of a name";
  EXPECT_EQ(doc.FirstArt(), group);

  doc.RemoveArt(group);
  EXPECT_EQ(doc.FindArt("twin"), later) << "the next of that name once the first is gone";
  EXPECT_EQ(doc.FindArt("inner"), nullptr) << "art inside a removed art is unnamed too";
  EXPECT_EQ(doc.FirstArt(), later);
  doc.RemoveArt(later);
  EXPECT_EQ(doc.FindArt("twin"), nullptr);
  const ArtHandle again = doc.AddArt({.name = "twin"});
  EXPECT_EQ(doc.FindArt("twin"), again);
  EXPECT_EQ(doc.FindArt("other"), other);
  // A handle made after removals must not equal one of a removed art.
  EXPECT_NE(again, inner);
}

// Large appearances: many edits must not keep thousands of full copies.
TEST_F(SimhostDocumentTest, UnusedStylesBeyondTheByteBudgetAreReclaimedOldestFirstButNeverTheNewest) {
  StyleValue large;
  // A hundred paints, each with an effect, make the style large enough that the byte count has to
  // include the effects, not only the paint records.
  for (int i = 0; i < 100; ++i) large.paints.push_back(MakeFill(Colour(1, 0, 0, 0), true, {{"Grain"}}));
  const ArtHandle shape = doc.AddArt({.name = "shape", .style = large});
  const ArtStyleHandle worn = doc.StyleHandleOf(shape);
  // A style that a shape wears does not count toward the unused bytes.
  EXPECT_EQ(doc.UnusedStyleBytes(), 0u) << "a worn style does not count";

  std::vector<ArtStyleHandle> made;
  for (int i = 0; i < 3; ++i) made.push_back(doc.MakeStyle(large));
  // The three made styles have equal values, so a third of the total is the size of one.
  const std::size_t oneStyle = doc.UnusedStyleBytes() / 3;
  EXPECT_GT(oneStyle, 100 * sizeof(sim::PaintValue)) << "paints and their effects are counted";

  // A budget of two styles reclaims made[0], the oldest unused one, and leaves exactly two styles'
  // worth.
  doc.SetStyleRetentionBytes(2 * oneStyle);
  EXPECT_FALSE(doc.IsLiveStyle(made[0]));
  EXPECT_TRUE(doc.IsLiveStyle(made[1]));
  EXPECT_TRUE(doc.IsLiveStyle(made[2]));
  EXPECT_EQ(doc.UnusedStyleBytes(), 2 * oneStyle);

  // Wearing a style takes it out of the budget; the one it replaces comes in as the oldest.
  ASSERT_EQ(styles.ApplyArtStyle(shape, made[1]), 0);
  EXPECT_EQ(doc.UnusedStyleBytes(), 2 * oneStyle);
  const ArtStyleHandle newest = doc.MakeStyle(large);
  EXPECT_FALSE(doc.IsLiveStyle(worn)) << "unused since the apply, older than made[2]";
  EXPECT_TRUE(doc.IsLiveStyle(made[2]));
  EXPECT_TRUE(doc.IsLiveStyle(made[1])) << "worn";

  // A one-byte budget reclaims every unused style except the newest. That one survives even over
  // the budget and stays usable.
  doc.SetStyleRetentionBytes(1);
  EXPECT_FALSE(doc.IsLiveStyle(made[2]));
  EXPECT_TRUE(doc.IsLiveStyle(newest)) << "the module may be about to apply it";
  EXPECT_EQ(styles.StyleIsUsable(newest), 1);
  EXPECT_EQ(doc.StyleOf(shape), large);
}

// ---- the host's frame around every call

TEST_F(SimhostDocumentTest, CallsAreRecordedWithNamedHandlesAndInjectedFaultsAnswerWithoutActing) {
  const StyleParserHandle parser = Load(ThreeFills(0));
  // The log is cleared after loading, so the PaintAt call is the only entry. Its arguments name
  // the parser by the same name that HandleName gives.
  host.log().Clear();
  PaintFieldHandle paint = nullptr;
  ASSERT_EQ(parsers.PaintAt(parser, 0, &paint), 0);
  ASSERT_EQ(host.log().Calls().size(), 1u);
  EXPECT_EQ(host.log().Calls()[0].function, "PaintAt");
  EXPECT_NE(host.log().Calls()[0].args.find(host.log().HandleName(parser)), std::string::npos)
      << host.log().Calls()[0].args;
  EXPECT_EQ(host.log().HandleName(parser).rfind("parser#", 0), 0u);
  EXPECT_EQ(host.log().HandleName(paint).rfind("paint#", 0), 0u);

  constexpr HostError kCant = 0x43414E54;
  // Each fault makes the named call answer the given value without acting. The first answer is the
  // error code; for PaintCount it is the count itself.
  host.faults().FailCall(host_calls::DetachPaint, kCant, 0, 1);
  host.faults().FailCall(host_calls::PaintCount, 42, 0, 1);
  EXPECT_EQ(parsers.DetachPaint(parser, paint, 1), kCant);
  EXPECT_EQ(parsers.PaintCount(parser), 42) << "a count slot answers the injected value";
  // The fault on PaintCount answers only once here, and the faulted detach removed nothing, so the
  // count is still 3.
  EXPECT_EQ(parsers.PaintCount(parser), 3) << "nothing was detached";
}

// Calling a slot the host does not serve aborts with a message that names the slot's place in the
// whole suite table and the suite name. For the art suite, index 3 of its member array is slot 13.
TEST(SimhostDocumentDeathTest, SlotsTheHostDoesNotServeStopLoudly) {
  sim::Host host;
  EXPECT_DEATH(sim::Document::ArtSuiteTable()->unusedBeforeKeyArt[3](), "slot 13 of \"AI Art Suite\"");
  EXPECT_DEATH(sim::Document::ArtStyleParserSuiteTable()->unusedBeforeEffectName[0](),
               "slot 60 of \"AI Art Style Parser Suite\"");
  EXPECT_DEATH(sim::Document::DocumentSuiteTable()->unusedBeforeDocumentColourModel[28](),
               "slot 28 of \"AI Document Suite\"");
}

}  // namespace
