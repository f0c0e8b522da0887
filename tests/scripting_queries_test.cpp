// The four read-only script commands, asked through the module's entry point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripting_host.h"

namespace {

using sim::Colour;
using sim::EffectValue;
using sim::MakeFill;
using sim::MakeStroke;
using sim::NoColour;
using sim::StyleValue;

EffectValue Shown(const std::string& name) { return {name, true}; }
EffectValue Hidden(const std::string& name) { return {name, false}; }

// Contents defaults to 0, above every paint, so only the cases that pass 1 can meet the
// contents-only rule.
StyleValue Style(std::vector<EffectValue> pre, std::vector<sim::PaintValue> paints,
                 std::vector<EffectValue> post, int32_t contents = 0) {
  StyleValue style;
  style.pre = std::move(pre);
  style.paints = std::move(paints);
  style.post = std::move(post);
  style.contents = contents;
  return style;
}

// Two colourless paints with the contents between them: the art shows only its contents.
StyleValue ContentsOnly(std::vector<EffectValue> pre, std::vector<EffectValue> post) {
  // The fill carries an Inner effect, so a description that lists the paints shows it one tab in
  // and one that hides them does not.
  return Style(std::move(pre), {MakeFill(NoColour(), true, {Shown("Inner")}), MakeStroke(NoColour())},
               std::move(post), 1);
}

// Any visible colour; a paint with it never counts toward a contents-only style.
const ColourRecord kRed = Colour(5, 1.0f, 0.0f, 0.0f);

struct DescriptionCase {
  const char* label;
  StyleValue style;
  int16_t artType;
  const char* text;
};

class StyleStringTest : public test_support::ScriptingHostTest,
                        public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(StyleStringTest, DescribesTheStyleLineByLine) {
  const DescriptionCase& c = GetParam();
  const ArtHandle art = AddArt(c.style, c.artType);
  const ArtStyleHandle before = document().StyleHandleOf(art);

  // Each entry is a line ending in a carriage return: a plus for shown, a minus for hidden, paint
  // kinds in brackets with their effects one tab in, pre effects before the paints and post
  // effects after.
  EXPECT_EQ(Run("getStyleString", art), c.text);
  EXPECT_EQ(document().StyleHandleOf(art), before) << "a query never makes a new style";
}

// For art type 1, a colourless fill and a colourless stroke, in either order, with the contents
// between them hide the paints and their effects, leaving only the pre and post lines. Two fills,
// a coloured paint, contents at 2 or art types 2, 3 and 10 list every paint.
INSTANTIATE_TEST_SUITE_P(
    Styles, StyleStringTest,
    ::testing::Values(
        DescriptionCase{"empty", Style({}, {}, {}), 1, ""},
        DescriptionCase{"hidden_fill", Style({}, {MakeFill(kRed, false)}, {}), 1, "-[Fill]\r"},
        DescriptionCase{"visible_stroke", Style({}, {MakeStroke(kRed, 2.0f, true)}, {}), 1, "+[Stroke]\r"},
        DescriptionCase{"paint_effects_one_tab_each",
                        Style({}, {MakeFill(kRed, true, {Hidden("Blur"), Shown("Glow")})}, {}), 1,
                        "+[Fill]\r\t-Blur\r\t+Glow\r"},
        DescriptionCase{
            "pre_before_paints_post_after",
            Style({Shown("Warp"), Hidden("Twist")}, {MakeStroke(kRed, 1.0f, false)}, {Shown("Shadow")}), 1,
            "+Warp\r-Twist\r-[Stroke]\r+Shadow\r"},
        DescriptionCase{"fill_effect_stroke_post",
                        Style({}, {MakeFill(kRed, true, {Hidden("Feather")}), MakeStroke(kRed, 1.0f, false)},
                              {Shown("Shadow")}),
                        1, "+[Fill]\r\t-Feather\r-[Stroke]\r+Shadow\r"},
        DescriptionCase{"effect_without_name", Style({EffectValue{"", false, true}}, {}, {}), 1, "-\r"},
        DescriptionCase{"contents_only_hides_paints", ContentsOnly({Shown("Warp")}, {Hidden("Shadow")}), 1,
                        "+Warp\r-Shadow\r"},
        DescriptionCase{"contents_only_with_no_effects", ContentsOnly({}, {}), 1, ""},
        DescriptionCase{"contents_only_stroke_on_top",
                        Style({}, {MakeStroke(NoColour()), MakeFill(NoColour())}, {Shown("Shadow")}, 1), 1,
                        "+Shadow\r"},
        DescriptionCase{"coloured_fill_is_not_contents_only",
                        Style({}, {MakeFill(kRed), MakeStroke(NoColour())}, {}, 1), 1,
                        "+[Fill]\r+[Stroke]\r"},
        DescriptionCase{"colourless_fill_over_a_coloured_fill_is_not_contents_only",
                        Style({}, {MakeFill(NoColour()), MakeFill(kRed)}, {}, 1), 1, "+[Fill]\r+[Fill]\r"},
        DescriptionCase{"contents_not_between_is_not_contents_only",
                        Style({}, {MakeFill(NoColour()), MakeStroke(NoColour())}, {}, 2), 1,
                        "+[Fill]\r+[Stroke]\r"},
        DescriptionCase{"art_type_2_is_never_contents_only", ContentsOnly({}, {}), 2,
                        "+[Fill]\r\t+Inner\r+[Stroke]\r"},
        DescriptionCase{"art_type_3_is_never_contents_only", ContentsOnly({}, {}), 3,
                        "+[Fill]\r\t+Inner\r+[Stroke]\r"},
        DescriptionCase{"art_type_10_is_never_contents_only", ContentsOnly({}, {}), 10,
                        "+[Fill]\r\t+Inner\r+[Stroke]\r"}),
    [](const ::testing::TestParamInfo<DescriptionCase>& info) { return std::string(info.param.label); });

using QueriesTest = test_support::ScriptingHostTest;

TEST_F(QueriesTest, ArtTypeIsPlainDecimalKeepingItsSign) {
  // The extremes of int16 must come back with their sign, exactly as std::to_string writes them.
  for (const int16_t type : {int16_t{1}, int16_t{0}, int16_t{-3}, int16_t{32767}, int16_t{-32768}}) {
    const ArtHandle art = AddArt(StyleValue{}, type);
    EXPECT_EQ(Run("getArtType", art), std::to_string(type));
  }
}

TEST_F(QueriesTest, GraphicStyleNameIsEmptyForAnUnnamedStyle) {
  StyleValue named = Style({}, {MakeFill(kRed)}, {});
  named.name = "Brick Wall";
  named.unnamed = false;
  StyleValue unnamed = named;
  unnamed.unnamed = true;  // the host still carries a name for it

  EXPECT_EQ(Run("getGraphicStyleName", AddArt(named)), "Brick Wall");
  // The unnamed flag wins over the name the host carries, so the answer is empty.
  EXPECT_EQ(Run("getGraphicStyleName", AddArt(unnamed)), "");
}

TEST_F(QueriesTest, ArtQueriesWithoutArtAnswerEmpty) {
  AddArt(Style({}, {MakeFill(kRed)}, {}));
  for (const char* query : {"getArtType", "getGraphicStyleName", "getStyleString"}) {
    // Without art each of these answers empty and no parser is made.
    EXPECT_EQ(Run(query, nullptr), "") << query;
  }
  EXPECT_EQ(document().ParsersCreated(), 0);
}

// getKeyObject: the position of the key object among the top-level, wholly selected objects.
class KeyObjectTest : public test_support::ScriptingHostTest {
 protected:
  // Attribute value the fixture gives wholly selected objects; partly gets 0 and so is skipped by
  // the query.
  static constexpr int32_t kFullySelected = 8;

  ArtHandle Add(const char* name, ArtHandle parent, int32_t attributes, bool layerGroup = false) {
    sim::ArtDescription artDescription;
    artDescription.name = name;
    artDescription.parent = parent;
    artDescription.attributes = attributes;
    artDescription.layerGroup = layerGroup;
    return document().AddArt(artDescription);
  }

  // One layer group holds first, second, group, partly and key in that order, and group holds
  // inGroup; every object but partly is wholly selected.
  void SetUp() override {
    ScriptingHostTest::SetUp();
    layer = Add("layer", nullptr, kFullySelected, true);
    first = Add("first", layer, kFullySelected);
    second = Add("second", layer, kFullySelected);
    group = Add("group", layer, kFullySelected);
    inGroup = Add("inGroup", group, kFullySelected);
    partly = Add("partly", layer, 0);
    key = Add("key", layer, kFullySelected);
  }

  std::string Ask(std::vector<ArtHandle> selection, ArtHandle keyObject) {
    document().SetSelection(std::move(selection));
    document().SetKeyArt(keyObject);
    return Run("getKeyObject", nullptr);
  }

  ArtHandle layer = nullptr, first = nullptr, second = nullptr, group = nullptr, inGroup = nullptr,
            partly = nullptr, key = nullptr;
};

TEST_F(KeyObjectTest, NothingSelectedIsMinusOne) { EXPECT_EQ(Ask({}, nullptr), "-1"); }

TEST_F(KeyObjectTest, KeyObjectFirstIsZeroWhateverFollows) {
  EXPECT_EQ(Ask({key, first, second, group}, key), "0");
}

TEST_F(KeyObjectTest, KeyObjectNotSelectedIsMinusOne) { EXPECT_EQ(Ask({first, second}, key), "-1"); }

TEST_F(KeyObjectTest, CountsObjectsDirectlyUnderTheLayersTopGroup) {
  // first and second come before key in the selection, so key is at position 2.
  EXPECT_EQ(Ask({first, second, key}, key), "2");
}

TEST_F(KeyObjectTest, SkipsTheLayerGroupPartlySelectedObjectsAndObjectsInsideASelectedGroup) {
  // layer is a layer group, inGroup sits inside the selected group, and partly is not wholly
  // selected. Only group and first precede key, so the answer is 2.
  EXPECT_EQ(Ask({layer, group, inGroup, partly, first, key}, key), "2");
}

TEST_F(KeyObjectTest, ReadsEachObjectAndItsParentInOrderUpToTheKeyObject) {
  document().SetSelection({layer, first, key, second});
  document().SetKeyArt(key);
  host.log().Clear();

  EXPECT_EQ(Run("getKeyObject", nullptr), "1");

  // layer costs a single layer-group check. first then needs its own check, its attributes, its
  // parent, and the parent's check and attributes. key is matched with no further calls, and
  // second, after it, is never read.
  const std::vector<std::string> expected = {
      "SelectedArtList", "KeyArt",
      "ArtIsLayerGroup",                                                                    // layer: skipped
      "ArtIsLayerGroup", "ArtAttributes", "ArtParent", "ArtIsLayerGroup", "ArtAttributes",  // first
  };
  EXPECT_EQ(CallsOutsideStrings(), expected)
      << "the parent's attributes are read although it is a layer's group";
}

TEST_F(KeyObjectTest, AnswersWithoutAnArtObject) {
  document().SetSelection({first, key});
  document().SetKeyArt(key);
  EXPECT_EQ(Run("getKeyObject", nullptr), "1");
  EXPECT_EQ(Run("getKeyObject", first), "1") << "the addressed art plays no part";
  EXPECT_EQ(document().ParsersCreated(), 0);
}

}  // namespace
