// Every host function the module may call, by suite and slot: the fault-injection test makes each fail
// in turn and checks that no other is reached; the fuzzers pick from the same list.
#pragma once

#include "frame/host_interface.h"

namespace test_support {

struct CallSite {
  const char* suite;
  int slot;
  const char* function;
  bool answersValue;  // a count or flag: a failing host answers 0 ("nothing there", "no")
};

inline constexpr CallSite kKnownCallSites[] = {
    {"basic", 0, "AcquireHostSuite", false},
    {"basic", 1, "ReleaseHostSuite", false},
    {kAccessSuiteName, 0, "HoldPluginAccess", false},
    {kAccessSuiteName, 1, "DropPluginAccess", false},
    {kPluginsSuiteName, 23, "SetHostPluginName", false},
    {kNotifierSuiteName, 0, "RegisterNotifier", false},
    {kContextSuiteName, 1, "EnterHostContext", false},
    {kContextSuiteName, 2, "LeaveHostContext", false},
    {kUserSuiteName, 5, "TextToReal", false},
    {kUserSuiteName, 44, "ShowMessageAlert", false},
    {kUnicodeStringSuiteName, 0, "NewStringFromText", false},
    {kUnicodeStringSuiteName, 3, "DisposeString", false},
    {kUnicodeStringSuiteName, 4, "AppendString", false},
    {kUnicodeStringSuiteName, 6, "AssignString", false},
    {kUnicodeStringSuiteName, 7, "NewStringCopy", false},
    {kUnicodeStringSuiteName, 10, "CompareStringRanges", true},
    {kArtSuiteName, 6, "ArtTypeOf", false},
    {kArtSuiteName, 7, "ArtAttributes", false},
    {kArtSuiteName, 9, "ArtParent", false},
    {kArtSuiteName, 30, "KeyArt", false},
    {kArtSuiteName, 35, "ArtIsLayerGroup", false},
    {kArtStyleSuiteName, 1, "ArtStyleOf", false},
    {kArtStyleSuiteName, 6, "ApplyArtStyle", false},
    {kArtStyleSuiteName, 8, "StyleNameOf", false},
    {kArtStyleSuiteName, 24, "StyleIsUsable", true},
    {kMatchingArtSuiteName, 0, "SelectedArtList", false},
    {kDocumentSuiteName, 29, "DocumentColourModel", false},
    {kMenuSuiteName, 0, "CreateMenuEntry", false},
    {kMenuSuiteName, 19, "AttachSubmenuGroup", false},
    {kMenuSuiteName, 20, "MenuGroupNameOf", false},
    {kMenuSuiteName, 24, "MenuGroupCount", false},
    {kMenuSuiteName, 25, "MenuGroupAt", false},
    {kArtStyleParserSuiteName, 0, "CreateStyleParser", false},
    {kArtStyleParserSuiteName, 1, "DisposeStyleParser", false},
    {kArtStyleParserSuiteName, 2, "LoadStyleIntoParser", false},
    {kArtStyleParserSuiteName, 5, "PreEffectCount", true},
    {kArtStyleParserSuiteName, 6, "PostEffectCount", true},
    {kArtStyleParserSuiteName, 7, "PaintCount", true},
    {kArtStyleParserSuiteName, 8, "PaintEffectCount", true},
    {kArtStyleParserSuiteName, 9, "PreEffectAt", false},
    {kArtStyleParserSuiteName, 10, "PostEffectAt", false},
    {kArtStyleParserSuiteName, 11, "PaintAt", false},
    {kArtStyleParserSuiteName, 12, "PaintEffectAt", false},
    {kArtStyleParserSuiteName, 14, "InsertPreEffect", false},
    {kArtStyleParserSuiteName, 16, "InsertPaint", false},
    {kArtStyleParserSuiteName, 17, "InsertPaintEffect", false},
    {kArtStyleParserSuiteName, 18, "DetachPreEffect", false},
    {kArtStyleParserSuiteName, 19, "DetachPostEffect", false},
    {kArtStyleParserSuiteName, 20, "DetachPaint", false},
    {kArtStyleParserSuiteName, 21, "DetachPaintEffect", false},
    {kArtStyleParserSuiteName, 22, "ClearAllEffects", false},
    {kArtStyleParserSuiteName, 24, "FocusFillPaint", false},
    {kArtStyleParserSuiteName, 25, "FocusStrokePaint", false},
    {kArtStyleParserSuiteName, 27, "SetPaintFocus", false},
    {kArtStyleParserSuiteName, 28, "ContentsPosition", true},
    {kArtStyleParserSuiteName, 29, "PlaceContents", false},
    {kArtStyleParserSuiteName, 30, "StyleFromParser", false},
    {kArtStyleParserSuiteName, 41, "PaintIsFill", true},
    {kArtStyleParserSuiteName, 43, "FillOfPaint", false},
    {kArtStyleParserSuiteName, 44, "StrokeOfPaint", false},
    {kArtStyleParserSuiteName, 45, "SetFillOfPaint", false},
    {kArtStyleParserSuiteName, 46, "SetStrokeOfPaint", false},
    {kArtStyleParserSuiteName, 58, "NewFillPaint", false},
    {kArtStyleParserSuiteName, 59, "NewStrokePaint", false},
    {kArtStyleParserSuiteName, 72, "EffectName", false},
    {kArtStyleParserSuiteName, 75, "EffectIsVisible", false},
    {kArtStyleParserSuiteName, 77, "PaintIsVisible", false},
};

}  // namespace test_support
