// The caller/selector table of the base dispatcher, and what the entry point makes of its answers.
#include <gtest/gtest.h>

#include <cctype>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/error.h"
#include "frame/message_entry.h"
#include "frame/plugin.h"
#include "frame/suites.h"
#include "support/in_process_suites.h"
#include "support/plugin_inspector.h"
#include "support/started_host.h"

namespace {

// Compared with ==, never decoded: it only has to differ from 0, kUnhandledMessage, kCachesPurged
// and the codes the tests set on their own.
constexpr HostError kAnswer = 0x52435244;  // 'RCRD': what every recorded operation answers by default

// Records every operation the dispatcher reaches, and every report the entry point makes.
class RecordingPlugin : public Plugin {
 public:
  // Built with a null argument to Plugin, so the dispatcher tests can call Dispatch with no host;
  // the entry point tests give it a suite set through PluginInspector.
  RecordingPlugin() : Plugin(nullptr) {}

  // Operation names in the order they were reached; the dispatcher's own RefreshOptionalSuites
  // call is listed first.
  std::vector<std::string> calls;
  // Kept in step with calls, except for RefreshOptionalSuites, which adds no entry here, so a
  // routed message yields exactly one element.
  std::vector<void*> messages;  // the message each recorded operation was given
  // Codes handed to OnMessageFailure, in order.
  std::vector<HostError> reports;
  // What every operation defined by RECORD returns; tests set kUnhandledMessage or another code to
  // drive the entry point's handling.
  HostError answer = kAnswer;
  // Kept apart from answer so the notifier cases can decide whether the chain goes on to
  // OnNotification.
  HostError appStartedAnswer = 0;
  // PurgeCaches returns this; the dispatcher turns true into kCachesPurged and false into 0.
  bool purged = false;
  // Both throw flags go through Record, so any recorded operation can be made to throw.
  bool throwStd = false;
  bool throwHostError = false;

  // Only the code is kept; the tests check how often and with which codes the entry point reports.
  void OnMessageFailure(HostError code, const char*, const char*, void*) override { reports.push_back(code); }
  HostError OnApplicationStarted() override { return Record("OnApplicationStarted", appStartedAnswer); }
  // The bool that Record returns is dropped; only the purged flag decides the answer.
  bool PurgeCaches() override {
    Record("PurgeCaches", 0);
    return purged;
  }
  // Appends to calls directly rather than through Record, so it never throws and adds no message
  // entry.
  HostError RefreshOptionalSuites() override {
    calls.push_back("RefreshOptionalSuites");
    return 0;
  }

// Each expansion overrides one message operation so that it records its own name and its message
// and returns answer.
#define RECORD(Operation) \
  HostError Operation(void* message) override { return Record(#Operation, answer, message); }
  RECORD(OnShutdown)
  RECORD(OnNotification)
#define RECORD_LISTED(Operation, caller, selector, byDefault) RECORD(Operation)
  SELVANE_MESSAGE_OPERATIONS(RECORD_LISTED)
#undef RECORD_LISTED
#undef RECORD

 private:
  // Name and message are recorded before any throw, so a throwing operation still appears in
  // calls; if both flags are set, the ai::Error is thrown.
  HostError Record(const char* operation, HostError result, void* message = nullptr) {
    calls.push_back(operation);
    messages.push_back(message);
    if (throwHostError) {
      throw ai::Error(0x54485257);  // 'THRW'
    }
    if (throwStd) {
      throw std::runtime_error("not a host error");
    }
    return result;
  }
};

using Calls = std::vector<std::string>;

// One table row: the host's caller and selector strings, and the name of the operation they must
// reach.
struct Route {
  const char* caller;
  const char* selector;
  const char* operation;
};

// The host's own spellings, written out here so that a slip in the operation list shows.
constexpr Route kRoutes[] = {
    {"SP Access", "Unload", "OnUnload"},
    {"SP Access", "Reload", "OnReload"},
    {"SP Properties", "Acquire", "OnPropertiesAcquire"},
    {"SP Properties", "Release", "OnPropertiesRelease"},
    {"Action Manager", "Do Action", "OnDoAction"},
    {"AI Menu", "AI Go", "OnMenuGo"},
    {"AI Menu", "AI Update", "OnMenuUpdate"},
    {"AI Filter", "AI Get Parameters", "OnFilterGetParameters"},
    {"AI Filter", "AI Go", "OnFilterGo"},
    {"AI Plugin Group", "AI Notify Edits", "OnGroupNotifyEdits"},
    {"AI Plugin Group", "AI Update", "OnGroupUpdate"},
    {"AI File Format", "AI Get Parameters", "OnFileFormatGetParameters"},
    {"AI File Format", "AI Go", "OnFileFormatGo"},
    {"AI File Format", "AI Check", "OnFileFormatCheck"},
    {"AI File Format", "AI Update AI140", "OnFileFormatUpdate"},
    {"AI File Format", "Do Action", "OnFileFormatDoAction"},
    {"AI Tool", "AI Edit Options", "OnToolEditOptions"},
    {"AI Tool", "AI Track Cursor", "OnToolTrackCursor"},
    {"AI Tool", "AI Mouse Down", "OnToolMouseDown"},
    {"AI Tool", "AI Mouse Drag", "OnToolMouseDrag"},
    {"AI Tool", "AI Mouse Up", "OnToolMouseUp"},
    {"AI Tool", "AI Select", "OnToolSelect"},
    {"AI Tool", "AI Deselect", "OnToolDeselect"},
    {"AI Tool", "AI Reselect", "OnToolReselect"},
    {"AI Tool", "AI Decrease Diameter", "OnToolDecreaseDiameter"},
    {"AI Tool", "AI Increase Diameter", "OnToolIncreaseDiameter"},
    {"AI Live Effect", "AI Live Effect Edit Parameters", "OnEffectEditParameters"},
    {"AI Live Effect", "AI Live Effect Go Live", "OnEffectGoLive"},
    {"AI Live Effect", "AI Live Effect Interpolate Parameters", "OnEffectInterpolate"},
    {"AI Live Effect", "AI Live Effect Input Type", "OnEffectInputType"},
    {"AI Live Effect", "AI Live Effect Scale Parameters", "OnEffectScaleParameters"},
    {"AI Live Effect", "AI Live Effect Convert Color Space", "OnEffectConvertColorSpace"},
    {"AI Live Effect", "AI Live Effect Adjust Colors", "OnEffectAdjustColors"},
    {"AI Live Effect", "AI Live Effect Handle Merge", "OnEffectHandleMerge"},
    {"AI Timer", "AI Go", "OnTimerGo"},
    {"AI Clipboard", "AI Go", "OnClipboardGo"},
    {"AI Clipboard", "AI Can Copy", "OnClipboardCanCopy"},
    {"AI Clipboard", "AI Clone", "OnClipboardClone"},
    {"AI Clipboard", "AI Dispose", "OnClipboardDispose"},
    {"Workspace Manager", "Write Woskspace", "OnWorkspaceWrite"},
    {"Workspace Manager", "Restore Woskspace", "OnWorkspaceRestore"},
    {"Workspace Manager", "Default Woskspace", "OnWorkspaceDefault"},
};

// A fresh plugin for each row keeps calls and messages from mixing; the dispatcher must refresh
// suites first, then call exactly one operation and pass it the same message pointer.
void ExpectEachRouteReachesItsOperationWithTheMessage(std::span<const Route> routes) {
  for (const Route& route : routes) {
    SCOPED_TRACE(std::string(route.caller) + " / " + route.selector);
    RecordingPlugin plugin;
    MessageHeader message{};
    EXPECT_EQ(plugin.Dispatch(route.caller, route.selector, &message), kAnswer);
    EXPECT_EQ(plugin.calls, (Calls{"RefreshOptionalSuites", route.operation}));
    EXPECT_EQ(plugin.messages, (std::vector<void*>{&message}));
  }
}

// Checks the hand-written spellings against the dispatcher.
TEST(FrameDispatchTable, EveryListedSelectorReachesItsOperationWithTheMessage) {
  ExpectEachRouteReachesItsOperationWithTheMessage(kRoutes);
}

// Every operation in the list, however it is added, is reached from its own caller and selector.
constexpr Route kListedRoutes[] = {
#define LISTED_ROUTE(Operation, caller, selector, byDefault) {caller, selector, #Operation},
    SELVANE_MESSAGE_OPERATIONS(LISTED_ROUTE)
#undef LISTED_ROUTE
};

// Built from the same macro as the dispatcher, so an operation added to the list is covered
// without editing kRoutes.
TEST(FrameDispatchTable, EveryOperationInTheListIsReachedWithTheMessage) {
  ExpectEachRouteReachesItsOperationWithTheMessage(kListedRoutes);
}

// These two interface selectors are handled with 0 and call no operation; refreshing suites still
// happens.
TEST(FrameDispatchTable, InterfaceSelectorsAnswerZeroAndCallNothing) {
  for (const char* selector : {"About", "Startup"}) {
    RecordingPlugin plugin;
    MessageHeader message{};
    EXPECT_EQ(plugin.Dispatch("SP Interface", selector, &message), 0) << selector;
    EXPECT_EQ(plugin.calls, Calls{"RefreshOptionalSuites"}) << selector;
  }
}

// Traced: purged false answers 0, purged true answers kCachesPurged; PurgeCaches is called in both
// cases.
TEST(FrameDispatchTable, CachePurgeAnswersPurgedOnlyWhenSomethingWasFreed) {
  for (const bool purged : {false, true}) {
    RecordingPlugin plugin;
    plugin.purged = purged;
    MessageHeader message{};
    EXPECT_EQ(plugin.Dispatch("SP Cache", "Plug-in Purge", &message), purged ? kCachesPurged : 0);
    EXPECT_EQ(plugin.calls, (Calls{"RefreshOptionalSuites", "PurgeCaches"}));
  }
}

// Matching is exact: case, trailing spaces and other spellings all miss. "Write Workspace" misses
// because the listed spelling is "Write Woskspace".
TEST(FrameDispatchTable, UnlistedCallersSelectorsAndNearMissesAreUnhandled) {
  const std::pair<const char*, const char*> misses[] = {
      {"SP Nothing", "Unload"},
      {"SP Access", "Reset"},
      {"sp access", "Unload"},
      {"SP Access", "unload"},
      {"SP Access ", "Unload"},
      {"SP Access", "Unload "},
      {"AI Menu", "AI GO"},
      {"AI Script Message Caller", "copyStyle"},
      {"Workspace Manager", "Write Workspace"},
      {"AI Live Effect", "AI Live Effect Scale"},
      {"", ""},
  };
  // Each miss still refreshes suites before answering kUnhandledMessage.
  for (const auto& [caller, selector] : misses) {
    RecordingPlugin plugin;
    MessageHeader message{};
    EXPECT_EQ(plugin.Dispatch(caller, selector, &message), kUnhandledMessage) << caller << "/" << selector;
    EXPECT_EQ(plugin.calls, Calls{"RefreshOptionalSuites"}) << caller << "/" << selector;
  }
}

struct NotifierCase {
  const char* type;
  const char* selector;
  HostError appStartedAnswer;
  Calls expectedCalls;
  HostError expectedResult;
};

// Traced: with the started type, an OnApplicationStarted answer of 0 or kUnhandledMessage goes on
// to OnNotification (kAnswer), any other code is returned at once, and a selector other than "AI
// Notify" returns its answer alone. For other types, only "AI Notify" reaches OnNotification. The
// type is matched case-sensitively, and a null type counts as not started.
TEST(FrameDispatchTable, NotifierCallerTakesEverySelectorAndChainsTheTwoOperations) {
  constexpr const char* kStarted = "AI Application Started Notifier";
  const NotifierCase cases[] = {
      {kStarted, "AI Notify", 0, {"OnApplicationStarted", "OnNotification"}, kAnswer},
      {kStarted, "AI Notify", kUnhandledMessage, {"OnApplicationStarted", "OnNotification"}, kAnswer},
      {kStarted, "AI Notify", 0x31323334, {"OnApplicationStarted"}, 0x31323334},
      {kStarted, "Something Else", 0, {"OnApplicationStarted"}, 0},
      {"AI Application Shutdown Notifier", "AI Notify", 0, {"OnNotification"}, kAnswer},
      {"AI Application Shutdown Notifier", "AI Notify ", 0, {}, kUnhandledMessage},
      {"ai application started notifier", "Other", 0, {}, kUnhandledMessage},
      {nullptr, "AI Notify", 0, {"OnNotification"}, kAnswer},
  };
  for (const NotifierCase& c : cases) {
    // A null type would break the std::string concatenation, so it is spelled out.
    SCOPED_TRACE(std::string(c.type ? c.type : "(null type)") + " / " + c.selector);
    RecordingPlugin plugin;
    plugin.appStartedAnswer = c.appStartedAnswer;
    NotifierMessage message{};
    message.notifierType = c.type;
    // Every case expects the refresh first, then its own calls.
    Calls expected{"RefreshOptionalSuites"};
    expected.insert(expected.end(), c.expectedCalls.begin(), c.expectedCalls.end());
    EXPECT_EQ(plugin.Dispatch("AI Notifier", c.selector, &message), c.expectedResult);
    EXPECT_EQ(plugin.calls, expected);
  }
}

// ---- The entry point around the dispatcher, with a recording instance in the host's slot.

class FrameEntryPoint : public ::testing::Test {
 protected:
  // Holding a use count of 1 in place of another holder means the entry point finds the instance
  // running and asks nothing of a host.
  void SetUp() override {
    // The instance counts as running: another holder keeps the (absent) suites, so nothing is asked of a
    // host.
    gSuiteUseCount = 1;
    // The entry point dispatches nothing while this set is null (see
    // InstanceWithoutSuitesAnswersZeroAndDispatchesNothing).
    PluginInspector::Suites(*plugin) = new SuiteSet();
    // The entry point finds the instance through this slot of the message.
    message.instanceSlot = plugin;
  }
  void TearDown() override {
    // Deleting a null pointer does nothing, so tests that set plugin to nullptr after the entry
    // point destroyed it still tear down.
    delete plugin;
    gSuiteUseCount = 0;
  }

  // Tears down before creating the new instance, so the old one is deleted and the use count is
  // reset before SetUp sets it again.
  void Renew() {
    TearDown();
    plugin = new RecordingPlugin();
    SetUp();
  }

  HostError Send(const char* caller, const char* selector) {
    return HandleHostMessage(caller, selector, &message);
  }

  // Initialised before SetUp runs, so SetUp always has an instance to give suites to.
  RecordingPlugin* plugin = new RecordingPlugin();
  MessageHeader message{};
};

// The entry point rebinds the instance for "Reload" itself; every other row goes through the table.
TEST_F(FrameEntryPoint, EveryOtherListedSelectorReachesItsOperationWithTheMessage) {
  for (const Route& route : kRoutes) {
    // The entry point handles "Reload" itself, so this row would not show the table's answer.
    if (std::string(route.selector) == "Reload") continue;
    SCOPED_TRACE(std::string(route.caller) + " / " + route.selector);
    Renew();  // "Unload" leaves the instance dormant; every row starts from a running one
    EXPECT_EQ(Send(route.caller, route.selector), kAnswer);
    EXPECT_EQ(plugin->calls, (Calls{"RefreshOptionalSuites", route.operation}));
    EXPECT_EQ(plugin->messages, (std::vector<void*>{&message}));
  }
}

// kUnhandledMessage becomes 0 both when an operation returns it and when no row matches, whether
// the pair is unlisted or differs only in case.
TEST_F(FrameEntryPoint, UnhandledAnswersBecomeZeroWithoutAReport) {
  plugin->answer = kUnhandledMessage;
  EXPECT_EQ(Send("AI Menu", "AI Go"), 0);
  EXPECT_EQ(Send("SP Nothing", "Nothing"), 0);
  EXPECT_EQ(Send("AI Menu", "AI go"), 0);
  EXPECT_TRUE(plugin->reports.empty());
}

// Any other code is returned and reported, including kCachesPurged: the two sends give reports
// 0x45525221 and then kCachesPurged.
TEST_F(FrameEntryPoint, OtherCodesAreReportedOnceAndReturned) {
  plugin->answer = 0x45525221;  // 'ERR!'
  EXPECT_EQ(Send("AI Tool", "AI Mouse Down"), 0x45525221);
  plugin->purged = true;
  EXPECT_EQ(Send("SP Cache", "Plug-in Purge"), kCachesPurged);
  EXPECT_EQ(plugin->reports, (std::vector<HostError>{0x45525221, kCachesPurged}));
}

// An ai::Error's code becomes the result; any other std exception becomes kCannotComplete; each is
// reported once.
TEST_F(FrameEntryPoint, ExceptionsBecomeTheResultAndAreReported) {
  plugin->throwHostError = true;
  EXPECT_EQ(Send("AI Timer", "AI Go"), 0x54485257);
  plugin->throwHostError = false;
  plugin->throwStd = true;
  EXPECT_EQ(Send("AI Timer", "AI Go"), kCannotComplete);
  EXPECT_EQ(plugin->reports, (std::vector<HostError>{0x54485257, kCannotComplete}));
}

// With no suite set the entry point answers 0 before dispatching: not even RefreshOptionalSuites
// runs, and Unload is not acted on.
TEST_F(FrameEntryPoint, InstanceWithoutSuitesAnswersZeroAndDispatchesNothing) {
  delete PluginInspector::Suites(*plugin);
  PluginInspector::Suites(*plugin) = nullptr;
  plugin->answer = 0x45525221;
  EXPECT_EQ(Send("AI Menu", "AI Go"), 0);
  EXPECT_EQ(Send("SP Access", "Unload"), 0);
  EXPECT_TRUE(plugin->calls.empty());
  EXPECT_TRUE(plugin->reports.empty());
}

// Shutdown reaches OnShutdown, which throws here; the thrown code is still returned, the slot is
// cleared and the instance is deleted.
TEST_F(FrameEntryPoint, ShutdownDestroysTheInstanceEvenWhenItThrows) {
  plugin->throwHostError = true;
  EXPECT_EQ(Send("SP Interface", "Shutdown"), 0x54485257);
  EXPECT_EQ(message.instanceSlot, nullptr);
  plugin = nullptr;  // destroyed by the entry point
  // Destroying the instance leaves the count where SetUp put it.
  EXPECT_EQ(gSuiteUseCount, 1) << "the instance's suite set was given back when it was destroyed";
}

// With an empty slot there is nothing to shut down; the fixture's plugin is never reached and
// TearDown still deletes it.
TEST_F(FrameEntryPoint, ShutdownWithoutInstanceAnswersZero) {
  message.instanceSlot = nullptr;
  EXPECT_EQ(Send("SP Interface", "Shutdown"), 0);
  EXPECT_TRUE(plugin->calls.empty());
}

// ---- The host context around notifications, with the simulated host's suites held in this process.

TEST(FrameNotifierContext, IsLeftWhenTheNotificationThrows) {
  // InProcessSuites must exist, without error, for the notifier path to find a context suite to
  // enter.
  sim::Host host;
  test_support::InProcessSuites suites;
  ASSERT_EQ(suites.Error(), 0);
  RecordingPlugin plugin;
  plugin.throwStd = true;
  NotifierMessage message{};
  message.header.pluginRef = host.PluginReference();
  message.notifierType = "AI Application Shutdown Notifier";
  // Dispatch lets the exception out; only the entry point catches, so leaving the context must
  // happen during unwinding.
  EXPECT_THROW(plugin.Dispatch("AI Notifier", "AI Notify", &message), std::runtime_error);
  // A depth back to 0 after a maximum of 1 means the context was entered once and left once.
  EXPECT_EQ(host.state().ContextDepth(), 0);
  EXPECT_EQ(host.state().MaxContextDepth(), 1);
}

// Without InProcessSuites no context suite is available: the notification still reaches
// OnNotification, but no context is entered and no host call is made.
TEST(FrameNotifierContext, NothingIsEnteredWithoutTheContextSuite) {
  sim::Host host;
  RecordingPlugin plugin;
  NotifierMessage message{};
  message.header.pluginRef = host.PluginReference();
  EXPECT_EQ(plugin.Dispatch("AI Notifier", "AI Notify", &message), kAnswer);
  EXPECT_EQ(host.state().MaxContextDepth(), 0);
  EXPECT_TRUE(host.log().Calls().empty());
}

// ---- Host-visible routes through the real module.

using FrameDispatchThroughHost = test_support::StartedHostTest;

// These reach the real module through a host that has already started it; each answers 0 without
// calling the host.
TEST_F(FrameDispatchThroughHost, MessagesWithoutOperationsAnswerZeroAndAskNothingOfTheHost) {
  const std::pair<const char*, const char*> messages[] = {
      {"SP Interface", "About"},
      {"SP Cache", "Plug-in Purge"},
      {"SP Properties", "Acquire"},
      {"AI Tool", "AI Mouse Down"},
      {"Workspace Manager", "Write Woskspace"},
      {"SP Nothing", "Nothing"},
      {"AI Menu", "AI Update"},
      {"SP Access", "unload"},
  };
  for (const auto& [caller, selector] : messages) {
    EXPECT_EQ(host.Send(caller, selector), 0) << caller << "/" << selector;
  }
  EXPECT_TRUE(host.log().Calls().empty());
  // The held total must still read 22 after these sends; the list includes "SP Access"/"unload",
  // which must not be taken for Unload.
  EXPECT_EQ(host.state().TotalHeld(), 22);
}

// Every row of the table, and near misses of each, sent to the real module as the host sends them.
// The plug-in's own operations answer 0 or "unhandled"; either way the host sees 0 and nothing is
// reported. The rows that change the plug-in's state or read more than the header are left to the
// lifecycle and menu tests.
TEST_F(FrameDispatchThroughHost, EveryRowAndItsNearMissesAnswerZeroWithoutAReport) {
  // Reads the last code the host's instance reported; each send is expected to leave it at 0.
  auto lastReported = [&] {
    return PluginInspector::LastReportedCode(*static_cast<Plugin*>(host.Instance()));
  };
  // Casting to unsigned char keeps std::tolower defined for bytes above 127.
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::vector<std::pair<std::string, std::string>> messages = {{"SP Interface", "About"},
                                                               {"SP Cache", "Plug-in Purge"}};
  for (const Route& route : kRoutes) {
    const std::string caller = route.caller;
    const std::string selector = route.selector;
    // Exact "SP Access" and "AI Menu" rows are left out, but their near misses are still sent.
    // With 42 rows: 38 exact rows plus 4 near misses each, so 208 messages including the two
    // starting pairs.
    if (caller != "SP Access" && caller != "AI Menu") messages.emplace_back(caller, selector);
    messages.emplace_back(caller, lower(selector));
    messages.emplace_back(caller, selector + " ");
    messages.emplace_back(caller + " ", selector);
    messages.emplace_back(lower(caller), selector);
  }
  for (const auto& [caller, selector] : messages) {
    EXPECT_EQ(host.Send(caller.c_str(), selector.c_str()), 0)
        << "\"" << caller << "\" / \"" << selector << "\"";
    EXPECT_EQ(lastReported(), 0) << "\"" << caller << "\" / \"" << selector << "\"";
  }
  EXPECT_TRUE(host.log().Calls().empty());
  // Had any near miss of "Unload" been handled as Unload, the held total would no longer be 22.
  EXPECT_EQ(host.state().TotalHeld(), 22) << "no near miss of Unload was taken for it";
  // A script call still answering 0 shows the instance survived every message.
  EXPECT_EQ(host.Script("getArtType", nullptr, "").code, 0) << "the plug-in still runs";
}

// Both messages are answered 0 by the real module without calling the host.
TEST_F(FrameDispatchThroughHost, LiveEffectMessagesTheShellTakesAnswerZero) {
  EXPECT_EQ(host.Send("AI Live Effect", "AI Live Effect Edit Parameters"), 0);
  EXPECT_EQ(host.Send("AI Live Effect", "AI Live Effect Go Live"), 0);
  EXPECT_TRUE(host.log().Calls().empty());
}

// Three notifier sends of different kinds: each enters and leaves the host context once, so depth
// never passes 1 and ends at 0.
TEST_F(FrameDispatchThroughHost, NotifierMessagesRunInsideOneBalancedHostContext) {
  EXPECT_EQ(host.Notify(nullptr, "Some Other Notifier", "Not A Notify Selector"), 0);
  EXPECT_EQ(host.ApplicationStarted(), 0);
  EXPECT_EQ(host.NotifyType("AI CSXS PlugPlug Setup Complete"), 0);
  EXPECT_EQ(host.state().ContextDepth(), 0);
  EXPECT_EQ(host.state().MaxContextDepth(), 1);
  const auto entered = test_support::CallsOf(host, "EnterHostContext");
  const auto left = test_support::CallsOf(host, "LeaveHostContext");
  ASSERT_EQ(entered.size(), 3u);
  ASSERT_EQ(left.size(), 3u);
  for (const sim::HostCall& call : entered) {
    EXPECT_EQ(call.result, 0);
    // Each entry names the plug-in's own reference, found through the log's handle name.
    EXPECT_NE(call.args.find(host.log().HandleName(host.PluginReference())), std::string::npos) << call.args;
  }
  for (const sim::HostCall& call : left) {
    EXPECT_EQ(call.result, 0);
  }
  // One hold remains after all three notifications; none of them gives it back.
  EXPECT_EQ(host.state().AccessHolds(), 1) << "neither notification gives the hold back";
}

}  // namespace
