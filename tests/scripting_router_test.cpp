// How the plug-in routes the messages it is given: script messages to the clipboard or the command
// processor, with a failing host string turned into the message's result; every other caller to the
// base dispatcher behind a guard that turns exceptions into result codes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "frame/error.h"
#include "frame/suites.h"
#include "support/plugin_inspector.h"
#include "support/shutdown_checked_host.h"

namespace {

using sim::Colour;
using sim::MakeFill;
using sim::MakeStroke;
using sim::StyleValue;

// The code every injected fault in this file returns, so an expectation on it shows the host's
// error came back unchanged rather than being replaced by another code.
constexpr HostError kRefused = 0x52454655;  // 'REFU'

// Host string operations.
constexpr const host_calls::CallSite& kNewStringFromText = host_calls::NewStringFromText;
constexpr const host_calls::CallSite& kAssignString = host_calls::AssignString;
// Each alias names a call site the parameter rows below point a fault at; a fault on one fails
// only that host string operation.
constexpr const host_calls::CallSite& kNewStringCopy = host_calls::NewStringCopy;

// Gives the art a fill carrying a paint effect, a stroke, a post effect and contents at position
// 1, so both removal commands have effects to act on.
StyleValue WithEffects() {
  StyleValue style;
  style.paints = {MakeFill(Colour(5, 1.0f, 0.0f, 0.0f), true, {{"Grain", true}}),
                  MakeStroke(Colour(5, 0, 0, 1))};
  style.post = {{"Shadow", true}};
  style.contents = 1;
  return style;
}

class RouterTest : public test_support::ShutdownCheckedHostTest {
 protected:
  // Reaches the plug-in through the host's current instance, so this needs a started host; the
  // cast takes that instance to be a Plugin.
  HostError LastReportedCode() {
    return PluginInspector::LastReportedCode(*static_cast<Plugin*>(host.Instance()));
  }
};

// One parameter row: the command to run, the host string call that fails while it runs, and the
// label that names the generated case.
struct StringFailure {
  const char* label;
  const char* command;
  host_calls::CallSite call;
  bool edited;  // whether the command had changed the art before the failure
};

class FailingStringTest : public RouterTest, public ::testing::WithParamInterface<StringFailure> {};

TEST_P(FailingStringTest, BecomesTheResultAndIsReported) {
  const StringFailure& failure = GetParam();
  const ArtHandle art = AddArt("art", WithEffects());
  const ArtStyleHandle before = document().StyleHandleOf(art);
  // Fails only the first call to that operation, and only once, so the message sent after Clear
  // runs normally.
  host.faults().FailCall(failure.call, kRefused, 0, 1);

  // The output is preset to "untouched" so the check below can show that a failing command leaves
  // the caller's output string as it was.
  const sim::ScriptResult result = host.Script(failure.command, art, "0", "untouched");

  EXPECT_EQ(result.code, kRefused);
  EXPECT_EQ(result.output, "untouched");
  EXPECT_EQ(LastReportedCode(), kRefused);
  // The style handle changes only if the command had edited the art before the failure; in the
  // assigning_the_output row the edit stays in place even though the message fails.
  EXPECT_EQ(document().StyleHandleOf(art) != before, failure.edited);
  // Whichever step failed, no host string and no style parser may be left alive.
  EXPECT_EQ(host.state().LiveStrings(), 0);
  EXPECT_EQ(document().LiveParsers(), 0);

  host.faults().Clear();
  EXPECT_EQ(host.Script("getArtType", art, "").output, "1") << "the next message works again";
}

// The entry point keeps a last guard of its own; the plug-in's Dispatch must not lean on it.
TEST_P(FailingStringTest, NeverEscapesThePluginsDispatch) {
  const StringFailure& failure = GetParam();
  const ArtHandle art = AddArt("art", WithEffects());
  // Builds the message by hand to call Dispatch directly, without the entry point's guard; the
  // test owns both strings and disposes of them itself.
  ScriptMessage message{};
  message.art = art;
  message.input = host.state().MakeString("0");
  message.output = host.state().MakeString("untouched");
  host.faults().FailCall(failure.call, kRefused, 0, 1);

  HostError result = 0;
  EXPECT_NO_THROW(result = static_cast<Plugin*>(host.Instance())
                               ->Dispatch("AI Script Message Caller", failure.command, &message));

  EXPECT_EQ(result, kRefused);
  EXPECT_EQ(host.state().TextOf(message.output), "untouched");
  host.state().DisposeHostString(message.input);
  host.state().DisposeHostString(message.output);
}

// Each generated case is named after its row's label.
INSTANTIATE_TEST_SUITE_P(
    Operations, FailingStringTest,
    ::testing::Values(StringFailure{"copying_the_input", "removeAllEffects", kNewStringCopy, false},
                      StringFailure{"inside_the_command", "removeEffectsOfPaint", kNewStringFromText, false},
                      StringFailure{"assigning_the_output", "removeAllEffects", kAssignString, true}),
    [](const ::testing::TestParamInfo<StringFailure>& info) { return info.param.label; });

TEST_F(RouterTest, ClipboardSelectorsAreExactAndCaseSensitive) {
  const ArtHandle source = AddArt("source", WithEffects());
  const ArtHandle target = AddArt("target", StyleValue{});

  // Only exact selectors are clipboard commands: each of these variants, including a trailing
  // space and a capitalised first letter, reaches the command processor, answers 0 and overwrites
  // the output with an empty string.
  for (const char* selector : {"CopyStyle", "copystyle", "copyStyle ", "PasteStyle"}) {
    const sim::ScriptResult result = host.Script(selector, source, "", "untouched");
    EXPECT_EQ(result.code, 0) << selector;
    EXPECT_EQ(result.output, "") << selector << " goes to the command processor";
  }
  // pasteStyle itself is an exact selector, but no copy ever ran, so it answers 0 and leaves the
  // target's empty style alone.
  EXPECT_EQ(host.Script("pasteStyle", target, "").code, 0);

  EXPECT_EQ(document().StyleOf(target), StyleValue{}) << "nothing was copied";
}

TEST_F(RouterTest, MessagesNoHandlerTakesAnswerZeroUnreported) {
  // Each pair misses in a different way: an unknown caller, a known caller with a selector nothing
  // handles, and the menu caller with an unknown selector.
  for (const auto& [caller, selector] :
       {std::pair{"No Such Caller", "AI Go"}, std::pair{"SP Interface", "About"},
        std::pair{"AI Menu", "No Such Selector"}}) {
    EXPECT_EQ(host.Send(caller, selector), 0) << caller << " / " << selector;
  }
  EXPECT_EQ(LastReportedCode(), 0);
}

TEST_F(RouterTest, AnExceptionInAnotherCallersHandlerBecomesItsReportedResult) {
  // Finds the About entry by its text; the ASSERT below stops the test if that entry was never
  // installed.
  MenuEntryHandle about = nullptr;
  for (const sim::MenuEntryInfo& entry : host.state().MenuEntries()) {
    if (entry.text == "Selvane...") {
      about = entry.handle;
    }
  }
  ASSERT_NE(about, nullptr);
  // Fails the text-to-string call, so the failure arises in a handler reached through the menu
  // caller rather than the script caller.
  host.faults().FailCall(kNewStringFromText, kRefused);

  EXPECT_EQ(host.ChooseMenu(about), kRefused);

  EXPECT_EQ(LastReportedCode(), kRefused);
  // The failure comes before any alert is shown, and no string made on the way is left alive.
  EXPECT_TRUE(host.state().Alerts().empty());
  EXPECT_EQ(host.state().LiveStrings(), 0);
}

// No operation of the plug-in throws anything but host errors today; one that did must still come
// back to the host as a code, and be reported.
class ThrowingPlugin : public NorvellePlugin {
 public:
  // A null plug-in reference is enough, because only Dispatch is called and it reaches OnTimerGo
  // without any host call of its own.
  ThrowingPlugin() : NorvellePlugin(nullptr) {}
  HostError OnTimerGo(void*) override { throw std::runtime_error("not a host error"); }
};

TEST(RouterGuard, AnyOtherExceptionInAnotherCallersHandlerBecomesCannotCompleteAndIsReported) {
  sim::Host host;
  // Points the global basic table at this host for the duration of the test and sets it back to
  // null at the end.
  gBasic = sim::HostBasicTable();
  ThrowingPlugin plugin;
  MessageHeader message{};

  HostError result = 0;
  EXPECT_NO_THROW(result = plugin.Dispatch("AI Timer", "AI Go", &message));

  // A non-host exception has no host code of its own, so the guard answers kCannotComplete and
  // records that same code as the last one reported.
  EXPECT_EQ(result, kCannotComplete);
  EXPECT_EQ(PluginInspector::LastReportedCode(plugin), kCannotComplete);
  gBasic = nullptr;
}

}  // namespace
