// Every host message the frame hands to one plug-in operation, listed once. The base class's
// operations, their defaults and the dispatcher's rows are all made from this list.
#pragma once

// X(operation, caller, selector, default). The default is what the base class answers:
//   Unhandled - kUnhandledMessage: the frame knows the message and leaves it to a concrete plug-in;
//   Zero      - 0: there is nothing to do unless a concrete plug-in wants to;
//   Own       - the frame does work of its own, written beside the rest of the plug-in's life cycle.
// The host spells the workspace selectors "Woskspace".
#define SELVANE_MESSAGE_OPERATIONS(X)                                                             \
  X(OnUnload, "SP Access", "Unload", Own)                                                         \
  X(OnReload, "SP Access", "Reload", Own)                                                         \
  X(OnPropertiesAcquire, "SP Properties", "Acquire", Unhandled)                                   \
  X(OnPropertiesRelease, "SP Properties", "Release", Unhandled)                                   \
  X(OnDoAction, "Action Manager", "Do Action", Zero)                                              \
  X(OnMenuGo, "AI Menu", "AI Go", Unhandled)                                                      \
  X(OnMenuUpdate, "AI Menu", "AI Update", Unhandled)                                              \
  X(OnFilterGetParameters, "AI Filter", "AI Get Parameters", Unhandled)                           \
  X(OnFilterGo, "AI Filter", "AI Go", Unhandled)                                                  \
  X(OnGroupNotifyEdits, "AI Plugin Group", "AI Notify Edits", Unhandled)                          \
  X(OnGroupUpdate, "AI Plugin Group", "AI Update", Unhandled)                                     \
  X(OnFileFormatGetParameters, "AI File Format", "AI Get Parameters", Unhandled)                  \
  X(OnFileFormatGo, "AI File Format", "AI Go", Unhandled)                                         \
  X(OnFileFormatCheck, "AI File Format", "AI Check", Unhandled)                                   \
  X(OnFileFormatUpdate, "AI File Format", "AI Update AI140", Unhandled)                           \
  X(OnFileFormatDoAction, "AI File Format", "Do Action", Unhandled)                               \
  X(OnToolEditOptions, "AI Tool", "AI Edit Options", Unhandled)                                   \
  X(OnToolTrackCursor, "AI Tool", "AI Track Cursor", Unhandled)                                   \
  X(OnToolMouseDown, "AI Tool", "AI Mouse Down", Unhandled)                                       \
  X(OnToolMouseDrag, "AI Tool", "AI Mouse Drag", Unhandled)                                       \
  X(OnToolMouseUp, "AI Tool", "AI Mouse Up", Unhandled)                                           \
  X(OnToolSelect, "AI Tool", "AI Select", Unhandled)                                              \
  X(OnToolDeselect, "AI Tool", "AI Deselect", Unhandled)                                          \
  X(OnToolReselect, "AI Tool", "AI Reselect", Zero)                                               \
  X(OnToolDecreaseDiameter, "AI Tool", "AI Decrease Diameter", Zero)                              \
  X(OnToolIncreaseDiameter, "AI Tool", "AI Increase Diameter", Zero)                              \
  X(OnEffectEditParameters, "AI Live Effect", "AI Live Effect Edit Parameters", Unhandled)        \
  X(OnEffectGoLive, "AI Live Effect", "AI Live Effect Go Live", Unhandled)                        \
  X(OnEffectInterpolate, "AI Live Effect", "AI Live Effect Interpolate Parameters", Unhandled)    \
  X(OnEffectInputType, "AI Live Effect", "AI Live Effect Input Type", Unhandled)                  \
  X(OnEffectScaleParameters, "AI Live Effect", "AI Live Effect Scale Parameters", Unhandled)      \
  X(OnEffectConvertColorSpace, "AI Live Effect", "AI Live Effect Convert Color Space", Unhandled) \
  X(OnEffectAdjustColors, "AI Live Effect", "AI Live Effect Adjust Colors", Unhandled)            \
  X(OnEffectHandleMerge, "AI Live Effect", "AI Live Effect Handle Merge", Unhandled)              \
  X(OnTimerGo, "AI Timer", "AI Go", Unhandled)                                                    \
  X(OnClipboardGo, "AI Clipboard", "AI Go", Unhandled)                                            \
  X(OnClipboardCanCopy, "AI Clipboard", "AI Can Copy", Unhandled)                                 \
  X(OnClipboardClone, "AI Clipboard", "AI Clone", Unhandled)                                      \
  X(OnClipboardDispose, "AI Clipboard", "AI Dispose", Unhandled)                                  \
  X(OnWorkspaceWrite, "Workspace Manager", "Write Woskspace", Unhandled)                          \
  X(OnWorkspaceRestore, "Workspace Manager", "Restore Woskspace", Unhandled)                      \
  X(OnWorkspaceDefault, "Workspace Manager", "Default Woskspace", Unhandled)
