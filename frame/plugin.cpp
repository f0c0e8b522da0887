#include "frame/plugin.h"

#include <cstring>

#include "frame/suites.h"

namespace {

constexpr const char kDefaultName[] = "Plugin";

}  // namespace

Plugin::Plugin(PluginRef pluginRef)
    : pluginRef(pluginRef),
      name{},
      suites(nullptr),
      holdCount(0),
      accessHandle(nullptr),
      lastReportedCode(0),
      repeatWindow(5),
      suppressRepeats(1),
      lastReportTime(0) {
  std::strncpy(name, kDefaultName, sizeof name - 1);
}

// The set is owned: an instance destroyed while it still holds the suites (a shut-down that
// threw, say) gives them back rather than leaving them held for good.
Plugin::~Plugin() { ReleaseSuites(); }

void Plugin::CopyName(char* buffer, int32_t capacity) {
  if (buffer == nullptr || capacity < 0) {
    return;
  }
  // The buffer holds capacity + 1 characters, so the copy is always terminated.
  const size_t length = strnlen(name, static_cast<size_t>(capacity));
  std::memcpy(buffer, name, length);
  buffer[length] = '\0';
}

bool Plugin::PurgeCaches() { return false; }

HostError Plugin::SetCurrentInstance(Plugin* /*instance*/) { return 0; }
HostError Plugin::OnPrepareTables() { return 0; }
HostError Plugin::OnFillTables() { return 0; }
HostError Plugin::OnClearTables() { return 0; }

HostError Plugin::RefreshOptionalSuites() {
  if (suites != nullptr) {
    suites->AcquireMissingOptional();
  }
  return 0;
}

HostError Plugin::OnApplicationStarted() { return 0; }
HostError Plugin::OnNotification(void* /*message*/) { return 0; }
HostError Plugin::OnDoAction(void* /*message*/) { return 0; }
HostError Plugin::OnToolReselect(void* /*message*/) { return 0; }
HostError Plugin::OnToolDecreaseDiameter(void* /*message*/) { return 0; }
HostError Plugin::OnToolIncreaseDiameter(void* /*message*/) { return 0; }

// Messages this frame knows but leaves to a concrete plug-in.
#define SELVANE_UNHANDLED(Operation) \
  HostError Plugin::Operation(void* /*message*/) { return kUnhandledMessage; }

SELVANE_UNHANDLED(OnPropertiesAcquire)
SELVANE_UNHANDLED(OnPropertiesRelease)
SELVANE_UNHANDLED(OnMenuGo)
SELVANE_UNHANDLED(OnMenuUpdate)
SELVANE_UNHANDLED(OnFilterGetParameters)
SELVANE_UNHANDLED(OnFilterGo)
SELVANE_UNHANDLED(OnGroupNotifyEdits)
SELVANE_UNHANDLED(OnGroupUpdate)
SELVANE_UNHANDLED(OnFileFormatGetParameters)
SELVANE_UNHANDLED(OnFileFormatGo)
SELVANE_UNHANDLED(OnFileFormatCheck)
SELVANE_UNHANDLED(OnFileFormatUpdate)
SELVANE_UNHANDLED(OnFileFormatDoAction)
SELVANE_UNHANDLED(OnToolEditOptions)
SELVANE_UNHANDLED(OnToolTrackCursor)
SELVANE_UNHANDLED(OnToolMouseDown)
SELVANE_UNHANDLED(OnToolMouseDrag)
SELVANE_UNHANDLED(OnToolMouseUp)
SELVANE_UNHANDLED(OnToolSelect)
SELVANE_UNHANDLED(OnToolDeselect)
SELVANE_UNHANDLED(OnEffectEditParameters)
SELVANE_UNHANDLED(OnEffectGoLive)
SELVANE_UNHANDLED(OnEffectInterpolate)
SELVANE_UNHANDLED(OnEffectInputType)
SELVANE_UNHANDLED(OnEffectConvertColorSpace)
SELVANE_UNHANDLED(OnEffectScaleParameters)
SELVANE_UNHANDLED(OnEffectAdjustColors)
SELVANE_UNHANDLED(OnEffectHandleMerge)
SELVANE_UNHANDLED(OnTimerGo)
SELVANE_UNHANDLED(OnClipboardGo)
SELVANE_UNHANDLED(OnClipboardCanCopy)
SELVANE_UNHANDLED(OnClipboardClone)
SELVANE_UNHANDLED(OnClipboardDispose)
SELVANE_UNHANDLED(OnWorkspaceWrite)
SELVANE_UNHANDLED(OnWorkspaceRestore)
SELVANE_UNHANDLED(OnWorkspaceDefault)

#undef SELVANE_UNHANDLED
