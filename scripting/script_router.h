// Where a script message goes: the clipboard's two commands, and every other to the command processor.
#pragma once

#include "frame/host_interface.h"
#include "scripting/style_clipboard.h"

inline constexpr const char kScriptCaller[] = "AI Script Message Caller";

// Runs one script message. Nothing it throws reaches the caller: a failing host string becomes the
// result, for the entry point to report as it does a paste's.
HostError RouteScriptMessage(const char* selector, ScriptMessage* message, StyleClipboard& clipboard);
