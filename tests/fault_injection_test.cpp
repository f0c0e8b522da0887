// Every host call the module makes, made to fail in turn.
//
// For each script command and each lifecycle message, a clean run records the host calls the
// message makes. Then, once per recorded call, the same message runs again from the same state
// with exactly that call failing. Whatever fails, the module must answer with a code (never the
// unhandled-message code, never an exception), leave every other art object alone, leave the
// addressed art either with its old appearance or with the complete new one of the clean run, and
// give back everything it took from the host by the end of the session.
//
// The call sites are a closed list: a clean run that reaches a host function the list does not
// name fails, so a new call site cannot slip in untested.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/error.h"
#include "frame/host_interface.h"
#include "sim/document.h"
#include "sim/host.h"
#include "support/host_call_sites.h"
#include "support/leftovers.h"
#include "support/started_host.h"

namespace {

using sim::Colour;
using sim::MakeFill;
using sim::MakeStroke;
using sim::NoColour;
using sim::StyleValue;

// ---- the call sites the module may reach, by suite and slot

using test_support::CallSite;
using test_support::kKnownCallSites;

const CallSite* FindCallSite(const sim::HostCall& call) {
  for (const CallSite& site : kKnownCallSites) {
    if (call.suite == site.suite && call.slot == site.slot) return &site;
  }
  return nullptr;
}

std::string SiteName(const std::string& suite, int slot) { return suite + "[" + std::to_string(slot) + "]"; }

// A failure code no host function answers on its own.
constexpr HostError kInjected = sim::FourCharCode("FALT");

// ---- the session every scenario starts from

struct Session {
  sim::Host host;
  ArtHandle rich = nullptr;   // effects everywhere, a coloured and two colourless paints
  ArtHandle plain = nullptr;  // a colourless fill and stroke around the contents
  ArtHandle group = nullptr;  // a selected group with a selected child
  ArtHandle child = nullptr;
  MenuEntryHandle about = nullptr;

  sim::Document& document() { return host.document(); }
};

StyleValue RichStyle() {
  StyleValue style;
  style.pre = {{"Roughen", true}, {"Blur", false}};
  style.paints = {MakeFill(Colour(1, 0.2f, 0.4f, 0.6f, 0.8f), true, {{"Inner Glow", true}}),
                  MakeStroke(NoColour(), 2.0f),
                  MakeFill(NoColour(), false, {{"Noise", true}, {"Grain", false}})};
  style.post = {{"Shadow", true}, {"Glow", true}};
  style.contents = 1;
  style.name = "Rich";
  style.unnamed = false;
  return style;
}

StyleValue ContentsOnlyStyle() {
  StyleValue style;
  style.paints = {MakeFill(NoColour()), MakeStroke(NoColour())};
  style.contents = 1;
  style.post = {{"Outline", true}};
  return style;
}

// The module loaded and a small document in place; the plug-in not started yet. With `plainType` 2 the
// plain art is of a type that is never contents-only, whatever its style.
void StartSession(Session& s, int16_t plainType = 1) {
  test_support::UseHostConventionsUnderTest(s.host);
  ASSERT_TRUE(s.host.Load()) << s.host.LoadError();
  sim::Document& document = s.document();
  document.SetColourModel(1);
  s.group = document.AddArt({"group", 4, nullptr, false, 8, StyleValue{}});
  s.child = document.AddArt({"child", 1, s.group, false, 8, StyleValue{}});
  s.plain = document.AddArt({"plain", plainType, nullptr, false, 8, ContentsOnlyStyle()});
  s.rich = document.AddArt({"rich", 1, nullptr, false, 0, RichStyle()});
  document.SetSelection({s.group, s.child, s.plain, s.rich});
  document.SetKeyArt(s.rich);
}

// Started and the application running, as before every script.
void Start(Session& s) {
  ASSERT_EQ(s.host.Startup(), 0);
  ASSERT_EQ(s.host.ApplicationStarted(), 0);
  for (const sim::MenuEntryInfo& entry : s.host.state().MenuEntries()) {
    if (entry.text == "Selvane...") s.about = entry.handle;
  }
  ASSERT_NE(s.about, nullptr);
}

// What a scenario's message answered.
struct Outcome {
  HostError code = 0;
  std::string output;
};

struct Scenario {
  std::string name;
  std::function<void(Session&)> prepare;  // after StartSession, faults off
  std::function<Outcome(Session&)> act;   // the message under test
  std::function<ArtHandle(Session&)> target = [](Session&) { return nullptr; };
};

Scenario ScriptScenario(
    const std::string& command, const std::string& argument, ArtHandle Session::*art,
    std::function<void(Session&)> prepare = [](Session&) {}) {
  Scenario scenario;
  scenario.name = command + "(" + argument + ")";
  scenario.prepare = [prepare](Session& s) {
    Start(s);
    prepare(s);
  };
  scenario.act = [command, argument, art](Session& s) {
    const sim::ScriptResult result = s.host.Script(command.c_str(), s.*art, argument);
    return Outcome{result.code, result.output};
  };
  scenario.target = [art](Session& s) { return s.*art; };
  return scenario;
}

Scenario MessageScenario(
    const std::string& name, std::function<HostError(Session&)> send,
    std::function<void(Session&)> prepare = [](Session&) {}) {
  Scenario scenario;
  scenario.name = name;
  scenario.prepare = std::move(prepare);
  scenario.act = [send](Session& s) { return Outcome{send(s), ""}; };
  return scenario;
}

void CopyFromPlain(Session& s) { ASSERT_EQ(s.host.Script("copyStyle", s.plain, "").code, 0); }

void CopyFromPlainThenRetire(Session& s) {
  CopyFromPlain(s);
  // The stored style can no longer be applied as it is: pasting rebuilds it from the parser.
  s.document().SetStyleUsable(s.document().StyleHandleOf(s.plain), false);
}

void Unload(Session& s) { ASSERT_EQ(s.host.Unload(), 0); }

std::vector<Scenario> Scenarios() {
  std::vector<Scenario> scenarios = {
      ScriptScenario("getKeyObject", "", &Session::rich),
      ScriptScenario("getArtType", "", &Session::rich),
      ScriptScenario("getGraphicStyleName", "", &Session::rich),
      ScriptScenario("getStyleString", "", &Session::rich),
      ScriptScenario("getStyleString", "", &Session::plain),
      ScriptScenario("addFill", "", &Session::rich),
      ScriptScenario("addFill", "", &Session::plain),
      ScriptScenario("addStroke", "", &Session::rich),
      ScriptScenario("addStroke", "", &Session::plain),
      ScriptScenario("removePaint", "1", &Session::rich),
      ScriptScenario("movePaintTop", "2", &Session::rich),
      ScriptScenario("movePaintUp", "1", &Session::rich),
      ScriptScenario("movePaintBottom", "0", &Session::rich),
      ScriptScenario("movePaintDown", "-1.5", &Session::rich),
      ScriptScenario("movePaintDown", "0", &Session::rich),
      ScriptScenario("moveContentsTop", "", &Session::rich),
      ScriptScenario("moveContentsBottom", "", &Session::rich),
      ScriptScenario("moveContentsUp", "", &Session::rich),
      ScriptScenario("moveContentsDown", "", &Session::rich),
      ScriptScenario("moveContentsDown", "", &Session::plain),
      ScriptScenario("moveLastEffectToPaint", "pre", &Session::rich),
      ScriptScenario("moveLastEffectToPaint", "1", &Session::rich),
      ScriptScenario("focusPaint", "2", &Session::rich),
      ScriptScenario("removeAllEffects", "", &Session::rich),
      ScriptScenario("removeEffectsOfPaint", "pre", &Session::rich),
      ScriptScenario("removeEffectsOfPaint", "post", &Session::rich),
      ScriptScenario("removeEffectsOfPaint", "2", &Session::rich),
      ScriptScenario("noSuchCommand", "1", &Session::rich),
      ScriptScenario("copyStyle", "", &Session::rich),
      ScriptScenario("pasteStyle", "", &Session::rich, CopyFromPlain),
      ScriptScenario("pasteStyle", "", &Session::rich, CopyFromPlainThenRetire),
      MessageScenario("first Startup", [](Session& s) { return s.host.Startup(); }),
      MessageScenario(
          "Startup with the About group in place", [](Session& s) { return s.host.Startup(); },
          [](Session& s) {
            ASSERT_EQ(s.host.Startup(), 0);
            s.host.ApplicationShutdown();
            ASSERT_EQ(s.host.Shutdown(), 0);
          }),
      MessageScenario(
          "application started", [](Session& s) { return s.host.ApplicationStarted(); }, Start),
      MessageScenario(
          "application shutdown", [](Session& s) { return s.host.ApplicationShutdown(); }, Start),
      MessageScenario(
          "extension setup complete",
          [](Session& s) { return s.host.NotifyType("AI CSXS PlugPlug Setup Complete"); }, Start),
      MessageScenario(
          "About chosen", [](Session& s) { return s.host.ChooseMenu(s.about); }, Start),
      MessageScenario(
          "Unload", [](Session& s) { return s.host.Unload(); }, Start),
      MessageScenario(
          "Reload", [](Session& s) { return s.host.Reload(); },
          [](Session& s) {
            Start(s);
            Unload(s);
          }),
      MessageScenario(
          "Shutdown", [](Session& s) { return s.host.Shutdown(); },
          [](Session& s) {
            Start(s);
            CopyFromPlain(s);
          }),
      MessageScenario(
          "Shutdown after Unload", [](Session& s) { return s.host.Shutdown(); },
          [](Session& s) {
            Start(s);
            CopyFromPlain(s);
            s.host.SetFreeOnUnload(false);  // the host keeps the file to shut the plug-in down
            Unload(s);
          }),
  };
  return scenarios;
}

// ---- one run of a scenario

struct ArtState {
  ArtStyleHandle handle = nullptr;
  StyleValue value;
};

// In creation order, so runs in different sessions compare art by art.
std::vector<ArtState> Appearances(Session& s) {
  std::vector<ArtState> appearances;
  for (ArtHandle art : s.document().Arts()) {
    appearances.push_back({s.document().StyleHandleOf(art), s.document().StyleOf(art)});
  }
  return appearances;
}

int IndexOf(Session& s, ArtHandle art) {
  const std::vector<ArtHandle> arts = s.document().Arts();
  const auto found = std::find(arts.begin(), arts.end(), art);
  return found == arts.end() ? -1 : static_cast<int>(found - arts.begin());
}

struct RunRecord {
  std::vector<sim::HostCall> calls;  // made by the message under test
  Outcome outcome;
  int target = -1;  // index of the addressed art
  std::vector<ArtState> before;
  std::vector<ArtState> after;
  std::vector<std::string> leftovers;  // after the session was ended
  int liveStringsAfterMessage = 0;
  int liveParsersAfterMessage = 0;
  int contextDepthAfterMessage = 0;
  std::set<std::string> suitesHeldAfterSession;
};

// Runs the scenario in a fresh session; `fault` (if any) is armed just before the message.
RunRecord RunScenario(const Scenario& scenario, const sim::HostCall* fault, int skip, int16_t plainType = 1) {
  RunRecord run;
  Session s;
  StartSession(s, plainType);
  scenario.prepare(s);
  run.before = Appearances(s);
  run.target = IndexOf(s, scenario.target(s));
  s.host.log().Clear();
  if (fault != nullptr) {
    const CallSite* site = FindCallSite(*fault);
    const HostError code = site != nullptr && site->answersValue ? 0 : kInjected;
    s.host.faults().FailCall(fault->suite, fault->slot, code, skip, 1);
  }
  try {
    run.outcome = scenario.act(s);
  } catch (...) {
    ADD_FAILURE() << scenario.name << ": an exception left PluginMain";
  }
  run.calls = s.host.log().Calls();
  run.after = Appearances(s);
  run.liveStringsAfterMessage = s.host.state().LiveStrings();
  run.liveParsersAfterMessage = s.document().LiveParsers();
  run.contextDepthAfterMessage = s.host.state().ContextDepth();

  // End the session the way the application does; the fault is gone by then.
  s.host.faults().Clear();
  if (!s.host.IsLoaded() && s.host.Instance() != nullptr) s.host.Reload();
  if (s.host.Instance() != nullptr) {
    s.host.ApplicationShutdown();
    s.host.Shutdown();
  }
  run.leftovers = test_support::Leftovers(s.host);
  for (const std::string& suite : test_support::HeldSuites(s.host)) run.suitesHeldAfterSession.insert(suite);
  return run;
}

bool SameLists(const StyleValue& a, const StyleValue& b) {
  return a.pre == b.pre && a.paints == b.paints && a.post == b.post && a.contents == b.contents;
}

// The giving-back calls: when the host refuses one, what it keeps is the host's to count.
struct Refusal {
  int strings = 0;
  int parsers = 0;
  int contexts = 0;
  std::string suite;  // the suite whose release was refused
};

Refusal RefusalOf(const sim::HostCall& failed) {
  Refusal refusal;
  if (failed.function == "DisposeString") refusal.strings = 1;
  if (failed.function == "DisposeStyleParser") refusal.parsers = 1;
  if (failed.function == "LeaveHostContext") refusal.contexts = 1;
  // Without the parser suite a parser kept across an unload cannot be given back.
  if (failed.function == "AcquireHostSuite" && failed.args.starts_with("\"" kArtStyleParserSuiteName "\"")) {
    refusal.parsers = 1;
  }
  if (failed.function == "ReleaseHostSuite") {
    const auto open = failed.args.find('"');
    refusal.suite = failed.args.substr(open + 1, failed.args.find('"', open + 1) - open - 1);
  }
  return refusal;
}

// Suites released after `suite` in the clean run's order.
std::set<std::string> ReleasedAfter(const std::vector<sim::HostCall>& clean, const std::string& suite) {
  std::set<std::string> later;
  bool seen = false;
  for (const sim::HostCall& call : clean) {
    if (call.function != "ReleaseHostSuite") continue;
    const Refusal named = RefusalOf(call);
    if (seen) later.insert(named.suite);
    seen |= named.suite == suite;
  }
  return later;
}

// Some hosts say "no fill (or stroke) in focus" with an error code, so a failed focus read is taken
// as that answer: "addFill" and "addStroke" then add a paint of the default colour at the bottom, as
// they do on a style without a paint of that kind. The session's document uses colour model 1.
bool AddedAsWithNothingInFocus(const StyleValue& now, const StyleValue& was, const sim::HostCall& failed) {
  const bool fill = failed.function == "FocusFillPaint";
  if (!fill && failed.function != "FocusStrokePaint") return false;
  if (now.pre != was.pre || now.post != was.post || now.contents != was.contents ||
      now.paints.size() != was.paints.size() + 1 ||
      !std::equal(was.paints.begin(), was.paints.end(), now.paints.begin())) {
    return false;
  }
  const sim::PaintValue& added = now.paints.back();
  const ColourRecord& colour = fill ? added.fill.colour : added.stroke.colour;
  return added.isFill == fill && colour.kind == 5 && colour.channel[0] == 0.0f && colour.channel[1] == 0.0f &&
         colour.channel[2] == 0.0f && added.effects.empty();
}

// The reads that decide whether a style is contents-only, before a command's body starts. A failed
// one is no evidence that both paints are colourless, so the command may then act as on any style.
bool FailedBeforeTheBody(const std::vector<sim::HostCall>& clean, size_t index) {
  static const std::set<std::string> kPreamble = {"NewStringCopy", "NewStringFromText", "ArtTypeOf",
                                                  "ArtStyleOf",    "CreateStyleParser", "LoadStyleIntoParser",
                                                  "PaintCount",    "ContentsPosition",  "PaintAt",
                                                  "PaintIsFill",   "FillOfPaint",       "StrokeOfPaint"};
  for (size_t i = 0; i <= index && i < clean.size(); ++i) {
    if (kPreamble.count(clean[i].function) == 0) return false;
  }
  return true;
}

// Every way the faulty run may differ from what the module must guarantee; empty when it held up.
// `notContentsOnly` is the clean run on a document whose plain art is of a type never contents-only.
std::vector<std::string> Problems(const RunRecord& clean, const RunRecord& faulty,
                                  const RunRecord& notContentsOnly, const sim::HostCall& failed,
                                  size_t index) {
  std::vector<std::string> problems;
  const CallSite* site = FindCallSite(failed);

  // The fault must land where the clean run made that call: same history up to it.
  if (faulty.calls.size() <= index || faulty.calls[index].suite != failed.suite ||
      faulty.calls[index].slot != failed.slot) {
    problems.push_back("the message took another path before the failing call");
    return problems;
  }

  const HostError code = faulty.outcome.code;
  if (code == kUnhandledMessage) problems.push_back("answered the unhandled-message code");
  if (code != 0 && code != kInjected && code != kOutOfMemory && code != kCannotComplete) {
    bool fromHost = false;
    for (const sim::HostCall& call : faulty.calls) fromHost |= call.result == code;
    if (!fromHost) problems.push_back("answered " + std::to_string(code) + ", a code no host call gave");
  }

  // Other arts untouched; the target keeps its old appearance or takes the clean run's new one.
  for (size_t art = 0; art < faulty.before.size(); ++art) {
    const ArtState& was = faulty.before[art];
    const ArtState& now = faulty.after[art];
    const bool untouched = now.handle == was.handle && now.value == was.value;
    if (static_cast<int>(art) != faulty.target) {
      if (!untouched) problems.push_back("changed an art the message was not about");
      continue;
    }
    const ArtState& cleanAfter = clean.after[art];
    const bool old = SameLists(now.value, was.value);
    const bool complete = SameLists(now.value, cleanAfter.value) &&
                          now.value.focusFill == cleanAfter.value.focusFill &&
                          now.value.focusStroke == cleanAfter.value.focusStroke;
    // A host that answers a count or flag wrongly steers the edit; only error codes can be noticed.
    const ArtState& flagUnread = notContentsOnly.after[art];
    const bool actedOnAnyStyle = FailedBeforeTheBody(clean.calls, index) &&
                                 SameLists(now.value, flagUnread.value) &&
                                 now.value.focusFill == flagUnread.value.focusFill &&
                                 now.value.focusStroke == flagUnread.value.focusStroke;
    if (!old && !complete && !actedOnAnyStyle && !AddedAsWithNothingInFocus(now.value, was.value, failed) &&
        (site == nullptr || !site->answersValue)) {
      problems.push_back("left a half-edited appearance:\n" + sim::Describe(now.value) + "\nold:\n" +
                         sim::Describe(was.value) + "\nclean run:\n" + sim::Describe(cleanAfter.value));
    }
  }

  // Nothing kept past the message beyond what the clean run keeps, nothing kept past the session.
  const Refusal refusal = RefusalOf(failed);
  if (faulty.liveStringsAfterMessage != clean.liveStringsAfterMessage + refusal.strings) {
    problems.push_back(std::to_string(faulty.liveStringsAfterMessage) +
                       " host strings live after the message");
  }
  if (faulty.liveParsersAfterMessage > clean.liveParsersAfterMessage + refusal.parsers) {
    problems.push_back(std::to_string(faulty.liveParsersAfterMessage) +
                       " style parsers live after the message");
  }
  if (faulty.contextDepthAfterMessage != refusal.contexts) problems.push_back("a host context left open");

  std::vector<std::string> leftovers = faulty.leftovers;
  if (!refusal.suite.empty()) {
    // The refused suite stays counted; a release walk that stops there leaves the later ones too.
    const std::set<std::string> later = ReleasedAfter(clean.calls, refusal.suite);
    if (faulty.suitesHeldAfterSession.count(refusal.suite) == 0)
      problems.push_back("the refused suite is not held");
    for (const std::string& suite : faulty.suitesHeldAfterSession) {
      if (suite != refusal.suite && later.count(suite) == 0)
        problems.push_back("suite " + suite + " still held");
    }
    std::erase_if(leftovers, [](const std::string& line) { return line.starts_with("suite"); });
  }
  const int keptStrings = refusal.strings;
  const int keptParsers = refusal.parsers;
  std::erase_if(leftovers, [&](const std::string& line) {
    return (keptStrings > 0 && line == std::to_string(keptStrings) + " host string(s) not disposed of") ||
           (keptParsers > 0 && line == std::to_string(keptParsers) + " style parser(s) not given back");
  });
  if (!leftovers.empty())
    problems.push_back("after the session the module still holds: " + test_support::Describe(leftovers));
  return problems;
}

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class FaultInjection : public ::testing::TestWithParam<Scenario> {};

TEST_P(FaultInjection, EveryHostCallOfTheMessageFailsSafely) {
  const Scenario& scenario = GetParam();
  const RunRecord clean = RunScenario(scenario, nullptr, 0);
  const RunRecord notContentsOnly = RunScenario(scenario, nullptr, 0, /*plainType=*/2);
  ASSERT_EQ(clean.outcome.code, 0);
  ASSERT_FALSE(clean.calls.empty()) << "the clean run made no host call";
  ASSERT_TRUE(clean.leftovers.empty()) << test_support::Describe(clean.leftovers);

  std::map<std::string, int> seen;
  int failures = 0;
  for (size_t index = 0; index < clean.calls.size(); ++index) {
    const sim::HostCall& failed = clean.calls[index];
    const int skip = seen[SiteName(failed.suite, failed.slot)]++;
    const RunRecord faulty = RunScenario(scenario, &failed, skip);
    for (const std::string& problem : Problems(clean, faulty, notContentsOnly, failed, index)) {
      ADD_FAILURE() << scenario.name << ", call " << index << " failing: " << sim::FormatCall(failed)
                    << "\n  " << problem;
      if (++failures >= 20) return;
    }
  }
  RecordProperty("fault_points", static_cast<int>(clean.calls.size()));
}

std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& info) {
  std::string name = std::to_string(info.index) + "_";
  for (const char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Messages, FaultInjection, ::testing::ValuesIn(Scenarios()), ScenarioName);

TEST(FaultInjectionCallSites, EveryCallSiteReachedIsKnownAndEveryKnownOneIsReached) {
  std::set<std::string> reached;
  size_t points = 0;
  for (const Scenario& scenario : Scenarios()) {
    const RunRecord clean = RunScenario(scenario, nullptr, 0);
    points += clean.calls.size();
    for (const sim::HostCall& call : clean.calls) {
      EXPECT_NE(FindCallSite(call), nullptr)
          << scenario.name << " reaches " << sim::FormatCall(call)
          << ", a call site this test does not know: add it to kKnownCallSites so its failure is tested";
      reached.insert(SiteName(call.suite, call.slot));
    }
  }
  for (const CallSite& site : kKnownCallSites) {
    EXPECT_EQ(reached.count(SiteName(site.suite, site.slot)), 1u)
        << site.function << " (" << SiteName(site.suite, site.slot)
        << ") is never reached: no scenario tests its failure";
  }
  std::cout << "fault points injected: " << points << " across " << Scenarios().size() << " messages\n";
}

}  // namespace
