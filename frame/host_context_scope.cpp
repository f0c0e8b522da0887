/*
 * Enters the host context for the scope's life and leaves it on destruction; nothing happens while
 * gContext is null.
 */
#include "frame/plugin.h"
#include "frame/suites.h"

HostContextScope::HostContextScope(PluginRef pluginRef) {
  if (gContext != nullptr) {
    gContext->EnterHostContext(pluginRef, &context);
  }
}

HostContextScope::~HostContextScope() {
  if (gContext != nullptr) {
    gContext->LeaveHostContext(context);
  }
}
