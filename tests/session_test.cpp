// One whole session as the application runs it: start-up, a script that edits an appearance step by
// step, a copy and paste, the About box, the application's shutdown notification and the plug-in's
// shut-down, after which the module holds nothing of the host's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/document.h"
#include "support/nothing_held.h"
#include "support/started_host.h"

namespace {

using sim::Colour;
using sim::MakeFill;
using sim::MakeStroke;
using sim::PaintValue;
using sim::StyleValue;

const PaintValue kRedFill = MakeFill(Colour(5, 1.0f, 0.0f, 0.0f), true, {{"Grain", true}});
const PaintValue kBlueStroke = MakeStroke(Colour(5, 0.0f, 0.0f, 1.0f), 2.0f);
const PaintValue kGreenFill = MakeFill(Colour(5, 0.0f, 1.0f, 0.0f));

StyleValue Starting() {
  StyleValue style;
  style.pre = {{"Warp", true}};
  style.paints = {kRedFill, kBlueStroke, kGreenFill};
  style.post = {{"Shadow", true}, {"Bevel", false}};
  style.contents = 1;
  return style;
}

PaintValue WithoutEffects(PaintValue paint) {
  paint.effects.clear();
  return paint;
}

PaintValue WithEffects(PaintValue paint, std::vector<sim::EffectValue> effects) {
  paint.effects = std::move(effects);
  return paint;
}

struct Step {
  const char* command;
  const char* argument;
  const char* output;
};

// Paint order after each edit, top first: R red fill, B blue stroke, G green fill, r/b/g their copies.
const std::vector<Step> kScript = {
    {"getArtType", "", "1"},
    {"getGraphicStyleName", "", ""},
    {"addFill", "", ""},                   // R B G r
    {"addStroke", "", ""},                 // R B G r b
    {"movePaintTop", "2", ""},             // G R B r b
    {"movePaintDown", "0", ""},            // R G B r b
    {"movePaintBottom", "1", ""},          // R B r b G
    {"movePaintUp", "-1", ""},             // R B r G b
    {"removePaint", "2", ""},              // R B G b
    {"moveContentsBottom", "", ""},        // contents 4
    {"moveContentsUp", "", ""},            // 3
    {"moveContentsTop", "", ""},           // 0
    {"moveContentsDown", "", ""},          // 1
    {"moveLastEffectToPaint", "pre", ""},  // Bevel ends the pre effects
    {"moveLastEffectToPaint", "1", ""},    // Shadow goes to B
    {"removeEffectsOfPaint", "0", ""},     // R loses Grain
    {"focusPaint", "2", ""},               // G has the focus
    {"addFill", "", ""},                   // R B G b g
    {"removeEffectsOfPaint", "pre", ""},   // no pre effects
    {"moveContentsDown", "", ""},          // contents 2
};

StyleValue Finished() {
  StyleValue style;
  style.paints = {WithoutEffects(kRedFill), WithEffects(kBlueStroke, {{"Shadow", true}}), kGreenFill,
                  kBlueStroke, kGreenFill};
  style.contents = 2;
  style.focusFill = 2;
  return style;
}

MenuEntryHandle AboutEntry(const sim::Host& host) {
  for (const sim::MenuEntryInfo& entry : host.state().MenuEntries()) {
    if (entry.text == "Selvane...") {
      return entry.handle;
    }
  }
  return nullptr;
}

class SessionTest : public test_support::LoadedHostTest {};

TEST_F(SessionTest, AWholeSessionLeavesNothingBehind) {
  sim::Document& document = host.document();
  sim::ArtDescription edited{"edited", 1, nullptr, false, 0, Starting()};
  sim::ArtDescription pasted{"pasted", 1, nullptr, false, 0, StyleValue{}};
  const ArtHandle art = document.AddArt(edited);
  const ArtHandle target = document.AddArt(pasted);

  ASSERT_EQ(host.Startup(), 0);
  ASSERT_EQ(host.ApplicationStarted(), 0);

  for (const Step& step : kScript) {
    const sim::ScriptResult result = host.Script(step.command, art, step.argument);
    EXPECT_EQ(result.code, 0) << step.command << " " << step.argument;
    EXPECT_EQ(result.output, step.output) << step.command << " " << step.argument;
    EXPECT_EQ(document.LiveParsers(), 0) << step.command << " " << step.argument;
  }
  EXPECT_EQ(document.StyleOf(art), Finished()) << sim::Describe(document.StyleOf(art));

  EXPECT_EQ(host.Script("copyStyle", art, "", "untouched").output, "untouched");
  EXPECT_EQ(host.Script("pasteStyle", target, "", "untouched").output, "untouched");
  EXPECT_EQ(document.StyleOf(target), Finished());

  const MenuEntryHandle about = AboutEntry(host);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(host.ChooseMenu(about), 0);
  EXPECT_EQ(host.state().Alerts().size(), 1u);

  EXPECT_EQ(host.ApplicationShutdown(), 0);
  EXPECT_EQ(host.state().AccessHolds(), 0);

  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.Instance(), nullptr);
  EXPECT_EQ(host.state().LiveStrings(), 0);
  EXPECT_EQ(document.LiveParsers(), 0);
  EXPECT_EQ(host.state().TotalHeld(), 0);
  EXPECT_TRUE(test_support::NothingHeld(host));
}

}  // namespace
