// Arbitrary interleavings of the plug-in's lifecycle messages (start-up, shut-down, unload, a real
// reload of the module file), notifications, menu choices, cache purges, other callers and script
// messages, with host faults injected along the way. A model of the plug-in's state says what the
// host must see after each message: which suites are held, the access hold, the plug-in object.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/host_interface.h"
#include "fuzz_failure.h"
#include "generated_document.h"
#include "host_call_sites.h"
#include "module_pin.h"
#include "script_checker.h"
#include "script_inputs.h"
#include "support/leftovers.h"

namespace {

constexpr HostError kUnhandledMessage = 0x214D5347;  // '!MSG': the module must never let it out
constexpr HostError kOutOfMemory = 0x214D454D;       // '!MEM'
constexpr HostError kCannotComplete = 0x43414E54;    // 'CANT'

enum class Phase { kNoInstance, kRunning, kUnloaded };

// Header-only messages that the plug-in answers without reading past the header.
struct PlainMessage {
  const char* caller;
  const char* selector;
};
constexpr PlainMessage kPlainMessages[] = {
    {"SP Interface", "About"},
    {"SP Cache", "Plug-in Purge"},
    {"SP Properties", "Acquire"},
    {"SP Properties", "Release"},
    {"Action Manager", "Do Action"},
    {"AI Filter", "AI Go"},
    {"AI Plugin Group", "AI Update"},
    {"AI File Format", "AI Check"},
    {"AI Tool", "AI Mouse Down"},
    {"AI Tool", "AI Reselect"},
    {"AI Live Effect", "AI Live Effect Go Live"},
    {"AI Live Effect", "AI Live Effect Edit Parameters"},
    {"AI Live Effect", "AI Live Effect Scale Parameters"},
    {"AI Timer", "AI Go"},
    {"AI Clipboard", "AI Can Copy"},
    {"Workspace Manager", "Write Woskspace"},
    {"SP Access", "unload"},
    {"SP Interface", "Startup "},
    {"Unknown Caller", "AI Go"},
    {"", ""},
};

constexpr const char* kNotifierTypes[] = {
    "AI Application Started Notifier", "AI Application Shutdown Notifier", "AI CSXS PlugPlug Setup Complete",
    "AI Art Selection Changed Notifier", ""};

constexpr HostError kFaultCodes[] = {0x46414C54 /* 'FALT' */, 0x53544F50 /* 'STOP', silent */,
                                     0x43414E54 /* 'CANT' */, -1};
// Slots that answer a count or flag answer the injected value itself; keep loops bounded.
constexpr HostError kFaultValues[] = {-1, INT_MIN, 0, 1, 2, 1000};

class LifecycleRun {
 public:
  LifecycleRun(FuzzedDataProvider& in) : in_(in) {}

  void Run();

 private:
  void Step();
  void SendScript();
  void Observe(HostError code, const char* what, bool dispatched);
  void CheckState(const char* what);
  void Resync();
  void CountRefusals();
  void Finish();
  void MakeLoaded();

  FuzzedDataProvider& in_;
  sim::Host host_;
  fuzz::GeneratedDocument generated_;
  fuzz::ScriptChecker scripts_{host_, generated_};
  Phase phase_ = Phase::kNoInstance;
  int accessHolds_ = 0;       // what the host should count
  bool objectHolds_ = false;  // the running object still holds its access
  bool tainted_ = false;      // a fault was armed: the model no longer knows every outcome
  // What the host refused to take back stays counted on the host's side; that is no leak.
  bool releaseRefused_ = false;
  int refusedStrings_ = 0;
  int refusedParsers_ = 0;
  int refusedLeaves_ = 0;
  bool shuttingDown_ = false;
  size_t alerts_ = 0;
};

void LifecycleRun::Run() {
  if (std::getenv("SELVANE_FUZZ_TRACE") != nullptr) {
    // Replaying one input: print every host call as it happens.
    host_.log().SetTrace(
        [](const sim::HostCall& call) { std::fprintf(stderr, "  %s\n", sim::FormatCall(call).c_str()); });
  }
  if (!host_.Load()) fuzz::Fail("cannot load the module: " + host_.LoadError());
  generated_ = fuzz::GenerateDocument(in_, host_.document());
  for (int step = 0; step < 40 && in_.remaining_bytes() > 0; ++step) {
    Step();
  }
  Finish();
}

void LifecycleRun::MakeLoaded() {
  if (host_.IsLoaded()) return;
  if (host_.Instance() == nullptr) {
    if (!host_.Load()) fuzz::Fail("cannot load the module again: " + host_.LoadError());
    return;
  }
  // A freed module file with a plug-in object comes back only through a reload.
  host_.log().Clear();
  const HostError code = host_.Reload();
  if (phase_ == Phase::kUnloaded) phase_ = Phase::kRunning;
  Observe(code, "Reload", true);
}

void LifecycleRun::Step() {
  MakeLoaded();
  host_.log().Clear();
  const bool running = phase_ == Phase::kRunning;
  switch (in_.ConsumeIntegralInRange(0, 17)) {
    case 0:
      if (phase_ != Phase::kNoInstance) return;  // the host starts a plug-in once
      {
        const HostError code = host_.Startup();
        phase_ = Phase::kRunning;
        ++accessHolds_;
        objectHolds_ = true;
        scripts_.clipboard() = {};
        Observe(code, "Startup", true);
        break;
      }
    case 1: {
      const HostError code = host_.Shutdown();
      phase_ = Phase::kNoInstance;
      objectHolds_ = false;
      shuttingDown_ = true;
      Observe(code, "Shutdown", true);
      shuttingDown_ = false;
      break;
    }
    case 2:
    case 3: {
      host_.SetFreeOnUnload(in_.ConsumeBool());
      const HostError code = host_.Unload();
      host_.SetFreeOnUnload(true);
      if (phase_ == Phase::kRunning) phase_ = Phase::kUnloaded;
      Observe(code, "Unload", true);
      break;
    }
    case 4: {
      const HostError code = host_.Reload();
      if (phase_ == Phase::kUnloaded) phase_ = Phase::kRunning;
      Observe(code, "Reload", true);
      break;
    }
    case 5:
      Observe(host_.ApplicationStarted(), "the application-started notification", running);
      break;
    case 6: {
      const HostError code = host_.ApplicationShutdown();
      if (running && objectHolds_) {
        objectHolds_ = false;
        --accessHolds_;
      }
      Observe(code, "the application-shutdown notification", running);
      break;
    }
    case 7: {
      const auto& notifiers = host_.state().Notifiers();
      NotifierHandle handle = nullptr;
      if (!notifiers.empty() && in_.ConsumeBool()) {
        handle = notifiers[in_.ConsumeIntegralInRange<size_t>(0, notifiers.size() - 1)].handle;
      }
      const std::string type = in_.PickValueInArray(kNotifierTypes);
      const char* selector = in_.ConsumeBool() ? "AI Notify" : "AI Notified";
      // Only the running object's own shutdown notifier, the latest one registered, gives the hold back.
      NotifierHandle objectShutdown = nullptr;
      for (const auto& notifier : notifiers) {
        if (notifier.type == "AI Application Shutdown Notifier") objectShutdown = notifier.handle;
      }
      const HostError code = host_.Notify(handle, type.c_str(), selector);
      if (running && objectHolds_ && handle != nullptr && handle == objectShutdown &&
          std::string(selector) == "AI Notify") {
        objectHolds_ = false;
        --accessHolds_;
      }
      Observe(code, "a notification", running);
      break;
    }
    case 8: {
      const auto entries = host_.state().MenuEntries();
      MenuEntryHandle about = nullptr;
      for (const auto& entry : entries) {
        if (entry.text == "Selvane...") about = entry.handle;
      }
      const bool chooseAbout = in_.ConsumeBool();
      const HostError code = host_.ChooseMenu(chooseAbout ? about : nullptr);
      if (running && chooseAbout && about != nullptr) ++alerts_;
      Observe(code, "a menu choice", running);
      break;
    }
    case 9: {
      const PlainMessage message = in_.PickValueInArray(kPlainMessages);
      Observe(host_.Send(message.caller, message.selector), message.caller, running);
      break;
    }
    case 10: {
      const fuzz::CallSite site = in_.PickValueInArray(fuzz::kCallSites);
      const HostError code =
          site.answersValue ? in_.PickValueInArray(kFaultValues) : in_.PickValueInArray(kFaultCodes);
      host_.faults().FailCall(site.suite, site.slot, code, in_.ConsumeIntegralInRange(0, 30),
                              in_.ConsumeIntegralInRange(1, 3));
      tainted_ = true;
      break;
    }
    case 11: {
      const fuzz::CallSite site = in_.PickValueInArray(fuzz::kCallSites);
      if (std::string(site.suite) != "basic") {
        host_.faults().RefuseSuite(site.suite, in_.PickValueInArray(kFaultCodes));
        tainted_ = true;
      }
      break;
    }
    case 12:
      host_.faults().Clear();
      break;
    default:
      SendScript();
      break;
  }
}

void LifecycleRun::SendScript() {
  const std::string selector = fuzz::PickSelector(in_);
  const std::string argument = fuzz::PickArgument(in_);
  const int index = in_.ConsumeIntegralInRange<int>(-1, static_cast<int>(generated_.arts.size()) - 1);
  const ArtHandle art = index < 0 ? nullptr : generated_.arts[index].handle;
  if (!tainted_) {
    scripts_.Send(selector, argument, art, std::nullopt, phase_ == Phase::kRunning);
    CheckState("a script message");
    return;
  }
  sim::ScriptResult result;
  try {
    result = host_.Script(selector.c_str(), art, argument);
  } catch (...) {
    fuzz::Fail("an exception left PluginMain on script \"" + fuzz::Printable(selector) + "\"");
  }
  Observe(result.code, "a script message", true);
}

void LifecycleRun::Observe(HostError code, const char* what, bool dispatched) {
  if (std::getenv("SELVANE_FUZZ_TRACE") != nullptr) std::fprintf(stderr, "%s -> %d\n", what, code);
  CountRefusals();
  if (code == kUnhandledMessage) fuzz::Fail(std::string(what) + " let the unhandled-message code out");
  if (tainted_) {
    // Under faults the answer may be a host's code, but only one a host call of this message gave.
    bool known = code == 0 || code == kOutOfMemory || code == kCannotComplete;
    for (const sim::HostCall& call : host_.log().Calls()) known |= call.result == code;
    if (!known)
      fuzz::Fail(std::string(what) + " answered " + std::to_string(code) + ", a code no host call gave");
    Resync();
  } else {
    if (code != 0) fuzz::Fail(std::string(what) + " answered " + std::to_string(code));
    if (!dispatched && !host_.log().Calls().empty()) {
      fuzz::Fail(std::string(what) + " reached the host although the plug-in could not take it: " +
                 sim::FormatCall(host_.log().Calls()[0]));
    }
  }
  CheckState(what);
}

void LifecycleRun::CountRefusals() {
  for (const sim::HostCall& call : host_.log().Calls()) {
    if (call.result == 0) continue;
    // A giving-back call that fails on its own (a null handle) had nothing to give back.
    const bool injected = call.args.ends_with("[injected]");
    releaseRefused_ |= injected && call.function == "ReleaseHostSuite";
    refusedStrings_ += injected && call.function == "DisposeString" ? 1 : 0;
    refusedParsers_ += injected && call.function == "DisposeStyleParser" ? 1 : 0;
    refusedLeaves_ += injected && call.function == "LeaveHostContext" ? 1 : 0;
    // At shut-down after an unload the module acquires the parser suite only to give its parser back.
    refusedParsers_ += shuttingDown_ && call.function == "AcquireHostSuite" &&
                               call.args.starts_with("\"" kArtStyleParserSuiteName "\"")
                           ? 1
                           : 0;
  }
}

void LifecycleRun::Resync() {
  if (host_.Instance() == nullptr) {
    phase_ = Phase::kNoInstance;
  } else {
    phase_ = host_.state().Held(kArtSuiteName) > 0 ? Phase::kRunning : Phase::kUnloaded;
  }
}

void LifecycleRun::CheckState(const char* what) {
  const std::string after = std::string(" after ") + what;
  const int strings = host_.state().LiveStrings() - refusedStrings_;
  if (strings != 0) fuzz::Fail(std::to_string(strings) + " host string(s) left" + after);
  if (host_.state().ContextDepth() != refusedLeaves_) fuzz::Fail("a host context was left open" + after);
  const int parsers = host_.document().LiveParsers() - refusedParsers_;
  if (parsers > 1 || (phase_ == Phase::kNoInstance && parsers != 0 && !tainted_)) {
    fuzz::Fail(std::to_string(parsers) + " style parser(s) left" + after);
  }
  if (tainted_) return;

  if ((host_.Instance() != nullptr) != (phase_ != Phase::kNoInstance)) {
    fuzz::Fail("the plug-in object is " + std::string(host_.Instance() ? "there" : "gone") + after);
  }
  if (phase_ == Phase::kRunning) {
    if (host_.state().TotalHeld() != 22) {
      fuzz::Fail("a running plug-in holds " + std::to_string(host_.state().TotalHeld()) + " suites, not 22" +
                 after);
    }
    for (const fuzz::CallSite& site : fuzz::kCallSites) {
      const std::string suite = site.suite;
      if (suite != "basic" && host_.state().Held(suite) != 1) {
        fuzz::Fail("suite \"" + suite + "\" held " + std::to_string(host_.state().Held(suite)) + " times" +
                   after);
      }
    }
  } else if (host_.state().TotalHeld() != 0) {
    fuzz::Fail("suites held without a running plug-in" + after + ": " +
               test_support::Describe(test_support::Leftovers(host_)));
  }
  if (host_.state().AccessHolds() != accessHolds_) {
    fuzz::Fail("the host counts " + std::to_string(host_.state().AccessHolds()) + " access holds, not " +
               std::to_string(accessHolds_) + after);
  }
  if (host_.state().Alerts().size() != alerts_)
    fuzz::Fail("the about box showed " + std::to_string(host_.state().Alerts().size()) + " times, not " +
               std::to_string(alerts_));
}

void LifecycleRun::Finish() {
  host_.faults().Clear();
  MakeLoaded();
  // The last step's calls were counted when it was observed; count only this shut-down's below.
  host_.log().Clear();
  if (host_.Instance() != nullptr) {
    host_.ApplicationShutdown();
    host_.Shutdown();
    phase_ = Phase::kNoInstance;
  }
  // The faults are cleared by now: nothing at this shut-down may be refused.
  CountRefusals();
  if (host_.state().LiveStrings() != refusedStrings_ || host_.document().LiveParsers() != refusedParsers_ ||
      (!releaseRefused_ && host_.state().TotalHeld() != 0)) {
    fuzz::Fail("after Shutdown the module still holds: " +
               test_support::Describe(test_support::Leftovers(host_)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PinModule();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  LifecycleRun run(in);
  run.Run();
  return 0;
}
