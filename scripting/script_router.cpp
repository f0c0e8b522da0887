#include <cstring>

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

}  // namespace

HostError NorvellePlugin::Dispatch(const char* caller, const char* selector, void* message) {
  if (std::strcmp(caller, kScriptCaller) == 0) {
    return DispatchScript(selector, static_cast<ScriptMessage*>(message));
  }
  HostError result = 0;
  try {
    result = Plugin::Dispatch(caller, selector, message);
  } catch (const ai::Error& error) {
    result = error.Code();
  } catch (...) {
    result = kCannotComplete;
  }
  if (result == 0 || result == kUnhandledMessage) {
    return 0;
  }
  Plugin::OnMessageFailure(result, caller, selector, message);
  return result;
}

HostError NorvellePlugin::DispatchScript(const char* selector, ScriptMessage* message) {
  if (std::strcmp(selector, "copyStyle") == 0) {
    CopyStyleOf(message->art, &copiedStyle, &copiedParser);
    return 0;
  }
  if (std::strcmp(selector, "pasteStyle") == 0) {
    return PasteStyleTo(message->art, copiedStyle, copiedParser);
  }
  HostError result = 0;
  try {
    OutputOf(message) = RunStyleCommand(selector, ai::HostString(InputOf(message)), message->art);
  } catch (const ai::Error& error) {
    result = error.Code();
  } catch (...) {
    result = kCannotComplete;
  }
  if (result != 0) {
    Plugin::OnMessageFailure(result, kScriptCaller, selector, message);
  }
  return result;
}

HostError NorvellePlugin::OnShutdown(void* message) {
  ReleaseCopiedParser(&copiedParser);
  copiedStyle = nullptr;
  return Plugin::OnShutdown(message);
}
