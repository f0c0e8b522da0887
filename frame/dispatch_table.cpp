#include <cstring>
#include <span>

#include "frame/plugin.h"

namespace {

using Route = HostError (*)(Plugin& plugin, void* message);
using CallerRoute = HostError (*)(Plugin& plugin, const char* selector, void* message);

struct SelectorRow {
  const char* selector;
  Route route;
};

struct CallerRow {
  const char* caller;
  std::span<const SelectorRow> selectors;
  CallerRoute anySelector;  // set for a caller that takes every selector itself
};

template <HostError (Plugin::*Operation)(void*)>
HostError Call(Plugin& plugin, void* message) {
  return (plugin.*Operation)(message);
}

HostError AnswerZero(Plugin& /*plugin*/, void* /*message*/) { return 0; }

HostError Purge(Plugin& plugin, void* /*message*/) { return plugin.PurgeCaches() ? kCachesPurged : 0; }

bool Same(const char* text, const char* expected) {
  return text != nullptr && std::strcmp(text, expected) == 0;
}

constexpr const char kAppStartedNotifierType[] = "AI Application Started Notifier";

HostError Notify(Plugin& plugin, const char* selector, void* message) {
  const auto* notifier = static_cast<const NotifierMessage*>(message);
  HostContextScope scope(notifier->header.pluginRef);
  HostError result = kUnhandledMessage;
  if (Same(notifier->notifierType, kAppStartedNotifierType)) {
    result = plugin.OnApplicationStarted();
  }
  if ((result == 0 || result == kUnhandledMessage) && Same(selector, "AI Notify")) {
    result = plugin.OnNotification(message);
  }
  return result;
}

constexpr SelectorRow kAccess[] = {
    {"Unload", Call<&Plugin::OnUnload>},
    {"Reload", Call<&Plugin::OnReload>},
};
constexpr SelectorRow kInterface[] = {
    {"About", AnswerZero},
    {"Startup", AnswerZero},
};
constexpr SelectorRow kCache[] = {
    {"Plug-in Purge", Purge},
};
constexpr SelectorRow kProperties[] = {
    {"Acquire", Call<&Plugin::OnPropertiesAcquire>},
    {"Release", Call<&Plugin::OnPropertiesRelease>},
};
constexpr SelectorRow kActionManager[] = {
    {"Do Action", Call<&Plugin::OnDoAction>},
};
constexpr SelectorRow kMenu[] = {
    {"AI Go", Call<&Plugin::OnMenuGo>},
    {"AI Update", Call<&Plugin::OnMenuUpdate>},
};
constexpr SelectorRow kFilter[] = {
    {"AI Get Parameters", Call<&Plugin::OnFilterGetParameters>},
    {"AI Go", Call<&Plugin::OnFilterGo>},
};
constexpr SelectorRow kPluginGroup[] = {
    {"AI Notify Edits", Call<&Plugin::OnGroupNotifyEdits>},
    {"AI Update", Call<&Plugin::OnGroupUpdate>},
};
constexpr SelectorRow kFileFormat[] = {
    {"AI Get Parameters", Call<&Plugin::OnFileFormatGetParameters>},
    {"AI Go", Call<&Plugin::OnFileFormatGo>},
    {"AI Check", Call<&Plugin::OnFileFormatCheck>},
    {"AI Update AI140", Call<&Plugin::OnFileFormatUpdate>},
    {"Do Action", Call<&Plugin::OnFileFormatDoAction>},
};
constexpr SelectorRow kTool[] = {
    {"AI Edit Options", Call<&Plugin::OnToolEditOptions>},
    {"AI Track Cursor", Call<&Plugin::OnToolTrackCursor>},
    {"AI Mouse Down", Call<&Plugin::OnToolMouseDown>},
    {"AI Mouse Drag", Call<&Plugin::OnToolMouseDrag>},
    {"AI Mouse Up", Call<&Plugin::OnToolMouseUp>},
    {"AI Select", Call<&Plugin::OnToolSelect>},
    {"AI Deselect", Call<&Plugin::OnToolDeselect>},
    {"AI Reselect", Call<&Plugin::OnToolReselect>},
    {"AI Decrease Diameter", Call<&Plugin::OnToolDecreaseDiameter>},
    {"AI Increase Diameter", Call<&Plugin::OnToolIncreaseDiameter>},
};
constexpr SelectorRow kLiveEffect[] = {
    {"AI Live Effect Edit Parameters", Call<&Plugin::OnEffectEditParameters>},
    {"AI Live Effect Go Live", Call<&Plugin::OnEffectGoLive>},
    {"AI Live Effect Interpolate Parameters", Call<&Plugin::OnEffectInterpolate>},
    {"AI Live Effect Input Type", Call<&Plugin::OnEffectInputType>},
    {"AI Live Effect Scale Parameters", Call<&Plugin::OnEffectScaleParameters>},
    {"AI Live Effect Convert Color Space", Call<&Plugin::OnEffectConvertColorSpace>},
    {"AI Live Effect Adjust Colors", Call<&Plugin::OnEffectAdjustColors>},
    {"AI Live Effect Handle Merge", Call<&Plugin::OnEffectHandleMerge>},
};
constexpr SelectorRow kTimer[] = {
    {"AI Go", Call<&Plugin::OnTimerGo>},
};
constexpr SelectorRow kClipboard[] = {
    {"AI Go", Call<&Plugin::OnClipboardGo>},
    {"AI Can Copy", Call<&Plugin::OnClipboardCanCopy>},
    {"AI Clone", Call<&Plugin::OnClipboardClone>},
    {"AI Dispose", Call<&Plugin::OnClipboardDispose>},
};
// The host spells these selectors this way.
constexpr SelectorRow kWorkspace[] = {
    {"Write Woskspace", Call<&Plugin::OnWorkspaceWrite>},
    {"Restore Woskspace", Call<&Plugin::OnWorkspaceRestore>},
    {"Default Woskspace", Call<&Plugin::OnWorkspaceDefault>},
};

constexpr CallerRow kCallers[] = {
    {"SP Access", kAccess, nullptr},
    {"SP Interface", kInterface, nullptr},
    {"SP Cache", kCache, nullptr},
    {"SP Properties", kProperties, nullptr},
    {"AI Notifier", {}, Notify},
    {"Action Manager", kActionManager, nullptr},
    {"AI Menu", kMenu, nullptr},
    {"AI Filter", kFilter, nullptr},
    {"AI Plugin Group", kPluginGroup, nullptr},
    {"AI File Format", kFileFormat, nullptr},
    {"AI Tool", kTool, nullptr},
    {"AI Live Effect", kLiveEffect, nullptr},
    {"AI Timer", kTimer, nullptr},
    {"AI Clipboard", kClipboard, nullptr},
    {"Workspace Manager", kWorkspace, nullptr},
};

}  // namespace

HostError Plugin::Dispatch(const char* caller, const char* selector, void* message) {
  RefreshOptionalSuites();
  for (const CallerRow& row : kCallers) {
    if (!Same(caller, row.caller)) {
      continue;
    }
    if (row.anySelector != nullptr) {
      return row.anySelector(*this, selector, message);
    }
    for (const SelectorRow& selectorRow : row.selectors) {
      if (Same(selector, selectorRow.selector)) {
        return selectorRow.route(*this, message);
      }
    }
    return kUnhandledMessage;
  }
  return kUnhandledMessage;
}
