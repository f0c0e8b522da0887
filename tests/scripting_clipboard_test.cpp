// The one-slot style clipboard behind "copyStyle" and "pasteStyle", through the module's entry point:
// what the pasted art ends up wearing, what stays untouched, and that the clipboard's parser is given
// back when a later copy replaces it and when the plug-in shuts down.
#include <gtest/gtest.h>

#include <string>

#include "support/shutdown_checked_host.h"

namespace {

using sim::Colour;
using sim::MakeFill;
using sim::MakeStroke;
using sim::StyleValue;

constexpr HostError kRefused = 0x52454655;  // 'REFU'

StyleValue Named(const std::string& name, float shade) {
  StyleValue style;
  style.paints = {MakeFill(Colour(5, shade, 0.0f, 0.0f), true, {{"Grain", true}}),
                  MakeStroke(Colour(5, 0.0f, shade, 0.0f), 2.0f)};
  style.pre = {{"Warp", true}};
  style.contents = 1;
  style.focusStroke = 1;
  style.name = name;
  style.unnamed = false;
  return style;
}

class ClipboardTest : public test_support::ShutdownCheckedHostTest {
 protected:
  void SetUp() override {
    ShutdownCheckedHostTest::SetUp();
    source = AddArt("source", Named("Sunset", 0.8f));
    other = AddArt("other", Named("Meadow", 0.3f));
    target = AddArt("target", Named("Slate", 0.1f));
  }

  // Sends a clipboard selector with an output the host filled in; the clipboard never writes it.
  HostError Clip(const char* selector, ArtHandle art) {
    const sim::ScriptResult result = host.Script(selector, art, "ignored", "untouched");
    EXPECT_EQ(result.output, "untouched") << selector;
    return result.code;
  }

  ArtHandle source = nullptr;
  ArtHandle other = nullptr;
  ArtHandle target = nullptr;
};

TEST_F(ClipboardTest, PasteBeforeAnyCopyChangesNothing) {
  const ArtStyleHandle before = document().StyleHandleOf(target);

  EXPECT_EQ(Clip("pasteStyle", target), 0);

  EXPECT_EQ(document().StyleHandleOf(target), before);
  EXPECT_EQ(document().ParsersCreated(), 0);
}

TEST_F(ClipboardTest, PasteGivesTheCopiedArtsAppearance) {
  EXPECT_EQ(Clip("copyStyle", source), 0);
  EXPECT_EQ(Clip("pasteStyle", target), 0);

  EXPECT_EQ(document().StyleHandleOf(target), document().StyleHandleOf(source)) << "the very style";
  EXPECT_EQ(document().StyleOf(target), Named("Sunset", 0.8f));
  EXPECT_EQ(document().StyleOf(source), Named("Sunset", 0.8f));
  EXPECT_EQ(document().LiveParsers(), 1) << "the clipboard keeps one parser until shut-down";
}

TEST_F(ClipboardTest, CopyingAgainReplacesWhatPasteGivesAndGivesTheOldParserBack) {
  EXPECT_EQ(Clip("copyStyle", source), 0);
  EXPECT_EQ(Clip("copyStyle", other), 0);
  EXPECT_EQ(Clip("pasteStyle", target), 0);

  EXPECT_EQ(document().StyleOf(target), Named("Meadow", 0.3f));
  EXPECT_EQ(document().ParsersCreated(), 2);
  EXPECT_EQ(document().LiveParsers(), 1);
}

TEST_F(ClipboardTest, AStyleNoLongerUsableIsRebuiltAsItWasAtCopyTime) {
  const ArtStyleHandle copied = document().StyleHandleOf(source);
  EXPECT_EQ(Clip("copyStyle", source), 0);
  document().SetStyle(source, Named("Changed", 0.5f));
  document().SetStyleUsable(copied, false);

  EXPECT_EQ(Clip("pasteStyle", target), 0);

  EXPECT_NE(document().StyleHandleOf(target), copied);
  EXPECT_EQ(document().StyleOf(target), Named("Sunset", 0.8f));
  EXPECT_EQ(test_support::CountCalls(host, "StyleFromParser"), 1);
}

struct PasteFailure {
  const char* label;
  bool storedUsable;  // false: paste rebuilds the style from the clipboard's parser
  host_calls::CallSite call;
};

class FailedPasteTest : public ClipboardTest, public ::testing::WithParamInterface<PasteFailure> {};

TEST_P(FailedPasteTest, IsThePastesResultAndLeavesTheTargetAlone) {
  const PasteFailure& failure = GetParam();
  EXPECT_EQ(Clip("copyStyle", source), 0);
  document().SetStyleUsable(document().StyleHandleOf(source), failure.storedUsable);
  const ArtStyleHandle before = document().StyleHandleOf(target);
  host.faults().FailCall(failure.call, kRefused);

  EXPECT_EQ(Clip("pasteStyle", target), kRefused);

  EXPECT_EQ(document().StyleHandleOf(target), before);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FailedPasteTest,
    ::testing::Values(PasteFailure{"applying_the_stored_style", true, host_calls::ApplyArtStyle},
                      PasteFailure{"rebuilding", false, host_calls::StyleFromParser},
                      PasteFailure{"applying_the_rebuilt_style", false, host_calls::ApplyArtStyle}),
    [](const ::testing::TestParamInfo<PasteFailure>& info) { return info.param.label; });

// A copy that read the art's style but could not make or load a parser still replaces the clipboard:
// paste gives that style while the host lets it be applied, and otherwise changes nothing; never the
// appearance of an earlier copy. Whatever parser was made is given back, and so is the earlier one.
struct FailedCopy {
  const char* label;
  host_calls::CallSite call;
  bool copiedStyleStaysUsable;
};

class FailedCopyTest : public ClipboardTest, public ::testing::WithParamInterface<FailedCopy> {};

TEST_P(FailedCopyTest, ReplacesTheEarlierCopyWithTheStyleAlone) {
  const FailedCopy& failure = GetParam();
  EXPECT_EQ(Clip("copyStyle", source), 0);
  host.faults().FailCall(failure.call, kRefused, 0, 1);
  EXPECT_EQ(Clip("copyStyle", other), 0);
  host.faults().Clear();
  EXPECT_EQ(document().LiveParsers(), 0) << "no parser is kept: not the earlier one, not the failed one";

  document().SetStyleUsable(document().StyleHandleOf(other), failure.copiedStyleStaysUsable);
  EXPECT_EQ(Clip("pasteStyle", target), 0);

  EXPECT_EQ(document().StyleOf(target),
            failure.copiedStyleStaysUsable ? Named("Meadow", 0.3f) : Named("Slate", 0.1f));
  EXPECT_EQ(document().StyleOf(source), Named("Sunset", 0.8f));
  EXPECT_EQ(document().StyleOf(other), Named("Meadow", 0.3f));

  // The clipboard works again with the next copy that loads.
  EXPECT_EQ(Clip("copyStyle", source), 0);
  document().SetStyleUsable(document().StyleHandleOf(source), false);
  EXPECT_EQ(Clip("pasteStyle", target), 0);
  EXPECT_EQ(document().StyleOf(target), Named("Sunset", 0.8f));
  EXPECT_EQ(document().LiveParsers(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FailedCopyTest,
    ::testing::Values(FailedCopy{"parser_not_made_style_usable", host_calls::CreateStyleParser, true},
                      FailedCopy{"parser_not_made_style_unusable", host_calls::CreateStyleParser, false},
                      FailedCopy{"parser_not_loaded_style_usable", host_calls::LoadStyleIntoParser, true},
                      FailedCopy{"parser_not_loaded_style_unusable", host_calls::LoadStyleIntoParser, false}),
    [](const ::testing::TestParamInfo<FailedCopy>& info) { return info.param.label; });

TEST_F(ClipboardTest, CopyingFromNoArtLeavesNothingToPaste) {
  const ArtStyleHandle before = document().StyleHandleOf(target);

  EXPECT_EQ(Clip("copyStyle", nullptr), 0);
  EXPECT_EQ(document().LiveParsers(), 0) << "an empty parser is not kept";
  EXPECT_EQ(Clip("pasteStyle", target), 0);

  EXPECT_EQ(document().StyleHandleOf(target), before);
  EXPECT_EQ(document().StyleOf(target), Named("Slate", 0.1f));
}

TEST_F(ClipboardTest, ACopyFromNoArtAfterARealOneCopiesThatOneAgain) {
  EXPECT_EQ(Clip("copyStyle", source), 0);
  EXPECT_EQ(Clip("copyStyle", nullptr), 0);
  document().SetStyleUsable(document().StyleHandleOf(source), false);

  EXPECT_EQ(Clip("pasteStyle", target), 0);

  EXPECT_EQ(document().StyleOf(target), Named("Sunset", 0.8f));
  EXPECT_EQ(document().LiveParsers(), 1);
}

TEST_F(ClipboardTest, ACopyFromNoArtAfterTheCopiedStyleIsGoneKeepsWhatWasCopied) {
  document().SetStyleRetention(1);
  EXPECT_EQ(Clip("copyStyle", source), 0);
  const ArtStyleHandle copied = document().StyleHandleOf(source);
  document().SetStyle(source, Named("Ember", 0.5f));
  document().MakeStyle(Named("Spare", 0.2f));  // one unused style more: the copied one is reclaimed
  ASSERT_FALSE(document().IsLiveStyle(copied));

  EXPECT_EQ(Clip("copyStyle", nullptr), 0);
  EXPECT_EQ(Clip("pasteStyle", target), 0);

  EXPECT_EQ(document().StyleOf(target), Named("Sunset", 0.8f)) << "not an empty appearance";
  EXPECT_EQ(document().LiveParsers(), 1);
}

// The host may shut the plug-in down while it is unloaded and holds no suites.
TEST_F(ClipboardTest, TheParserIsGivenBackAtShutdownEvenAfterAnUnload) {
  host.SetFreeOnUnload(false);
  EXPECT_EQ(Clip("copyStyle", source), 0);
  ASSERT_EQ(host.Unload(), 0);
  EXPECT_EQ(document().LiveParsers(), 1);

  EXPECT_EQ(host.Shutdown(), 0);

  EXPECT_EQ(document().LiveParsers(), 0);
}

TEST_F(ClipboardTest, TheClipboardOutlivesAnUnloadAndReload) {
  EXPECT_EQ(Clip("copyStyle", source), 0);
  ASSERT_EQ(host.Unload(), 0);
  ASSERT_EQ(host.Reload(), 0);

  EXPECT_EQ(Clip("pasteStyle", target), 0);

  EXPECT_EQ(document().StyleOf(target), Named("Sunset", 0.8f));
}

}  // namespace
