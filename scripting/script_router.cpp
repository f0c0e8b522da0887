#include "frame/same_text.h"
#include "scripting/style_clipboard.h"
#include "scripting/style_commands.h"
#include "shell/norvelle_plugin.h"
#include "support/host_string.h"

namespace {

constexpr const char kScriptCaller[] = "AI Script Message Caller";

// The message's strings belong to the host; these views never dispose of them.
const ai::HostString& InputOf(const ScriptMessage* message) {
  return *reinterpret_cast<const ai::HostString*>(&message->input);
}

ai::HostString& OutputOf(ScriptMessage* message) {
  return *reinterpret_cast<ai::HostString*>(&message->output);
}

// Runs the body and turns anything it throws into a result code, so no exception reaches the host.
template <typename Body>
HostError CodeOf(Body&& body) {
  try {
    return body();
  } catch (const ai::Error& error) {
    return error.Code();
  } catch (...) {
    return kCannotComplete;
  }
}

}  // namespace

HostError NorvellePlugin::Dispatch(const char* caller, const char* selector, void* message) {
  if (SameText(caller, kScriptCaller)) {
    return DispatchScript(selector, static_cast<ScriptMessage*>(message));
  }
  const HostError result = CodeOf([&] { return Plugin::Dispatch(caller, selector, message); });
  if (result == 0 || result == kUnhandledMessage) {
    return 0;
  }
  Plugin::OnMessageFailure(result, caller, selector, message);
  return result;
}

HostError NorvellePlugin::DispatchScript(const char* selector, ScriptMessage* message) {
  if (SameText(selector, "copyStyle")) {
    CopyStyleOf(message->art, &copiedStyle, &copiedParser);
    return 0;
  }
  if (SameText(selector, "pasteStyle")) {
    return PasteStyleTo(message->art, copiedStyle, copiedParser);
  }
  // A failing host string becomes the result; the entry point reports it, as it does a paste's.
  return CodeOf([&] {
    OutputOf(message) = RunStyleCommand(selector, ai::HostString(InputOf(message)), message->art);
    return HostError{0};
  });
}

HostError NorvellePlugin::OnShutdown(void* message) {
  ReleaseCopiedParser(&copiedParser);
  copiedStyle = nullptr;
  return Plugin::OnShutdown(message);
}
