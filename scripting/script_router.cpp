/*
 * Sends copyStyle and pasteStyle straight to the clipboard and every other selector to
 * RunStyleCommand, whose text becomes the message's output.
 */
#include "scripting/script_router.h"

#include "frame/error.h"
#include "frame/same_text.h"
#include "scripting/script_commands.h"
#include "scripting/style_commands.h"
#include "support/host_string.h"

namespace {

// The message's strings belong to the host; these views never dispose of them.
const ai::HostString& InputOf(const ScriptMessage* message) {
  return *reinterpret_cast<const ai::HostString*>(&message->input);
}

ai::HostString& OutputOf(ScriptMessage* message) {
  return *reinterpret_cast<ai::HostString*>(&message->output);
}

}  // namespace

constexpr const char kCopyStyle[] = "copyStyle";
constexpr const char kPasteStyle[] = "pasteStyle";
// If either name leaves the command list, or changes kind, the lookup fails to compile, so the
// clipboard commands cannot quietly reach the processor.
static_assert(selvane::FindScriptCommand(kCopyStyle)->kind == selvane::ScriptCommandKind::kCopy);
static_assert(selvane::FindScriptCommand(kPasteStyle)->kind == selvane::ScriptCommandKind::kPaste);

HostError RouteScriptMessage(const char* selector, ScriptMessage* message, StyleClipboard& clipboard) {
  if (SameText(selector, kCopyStyle)) {
    // Copy returns nothing, so a copy always answers 0.
    clipboard.Copy(message->art);
    return 0;
  }
  if (SameText(selector, kPasteStyle)) {
    return clipboard.Paste(message->art);
  }
  return ResultOf([&] {
    // RunStyleCommand gives back its copy of the input before returning.
    OutputOf(message) = RunStyleCommand(selector, ai::HostString(InputOf(message)), message->art);
    return HostError{0};
  });
}
