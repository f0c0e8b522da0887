// The script commands the module answers, listed once. The command processor's rows are made from
// this list, and the program, the fuzzers and the benchmarks read their names from it: it is a
// header of constants only, so including it links nothing of the module.
#pragma once

#include <string_view>

// X(name, kind, body, argument, summary), in the order a listing shows them.
//   kind: Query (answers a text, reads the art), ArtlessQuery (answers a text, needs no art),
//         Edit (may change the art's appearance), Copy and Paste (the style clipboard, not the
//         command processor);
//   body: the processor's function for the command; unused for the clipboard's two;
//   argument: how the argument is read, empty when it is ignored.
#define SELVANE_SCRIPT_COMMANDS(X)                                                                         \
  X("getKeyObject", ArtlessQuery, KeyObjectQuery, "",                                                      \
    "position of the key object among the top-level selected objects")                                     \
  X("getArtType", Query, ArtTypeQuery, "", "the art's type code")                                          \
  X("getGraphicStyleName", Query, StyleNameQuery, "", "the name of the art's graphic style")               \
  X("getStyleString", Query, StyleStringQuery, "", "one line per effect, fill and stroke")                 \
  X("addFill", Edit, AddFill, "", "adds a fill modelled on the focused fill")                              \
  X("addStroke", Edit, AddStroke, "", "adds a stroke modelled on the focused stroke")                      \
  X("removePaint", Edit, RemovePaint, "index", "removes a fill or stroke")                                 \
  X("movePaintTop", Edit, MovePaintTop, "index", "moves a fill or stroke to the top")                      \
  X("movePaintUp", Edit, MovePaintUp, "index", "moves a fill or stroke one place up")                      \
  X("movePaintBottom", Edit, MovePaintBottom, "index", "moves a fill or stroke to the bottom")             \
  X("movePaintDown", Edit, MovePaintDown, "index", "moves a fill or stroke one place down")                \
  X("moveContentsTop", Edit, MoveContentsTop, "", "moves the contents above every fill and stroke")        \
  X("moveContentsBottom", Edit, MoveContentsBottom, "", "moves the contents below every fill and stroke")  \
  X("moveContentsUp", Edit, MoveContentsUp, "", "moves the contents one place up")                         \
  X("moveContentsDown", Edit, MoveContentsDown, "", "moves the contents one place down")                   \
  X("moveLastEffectToPaint", Edit, MoveLastEffectToPaint, "pre | index", "moves the last post effect")     \
  X("focusPaint", Edit, FocusPaint, "index", "gives a fill or stroke the appearance focus")                \
  X("removeAllEffects", Edit, RemoveAllEffects, "", "removes every effect")                                \
  X("removeEffectsOfPaint", Edit, RemoveEffectsOfPaint, "pre | post | index", "removes a list of effects") \
  X("copyStyle", Copy, -, "", "remembers the art's appearance")                                            \
  X("pasteStyle", Paste, -, "", "gives the remembered appearance to the art")

namespace selvane {

enum class ScriptCommandKind { kQuery, kArtlessQuery, kEdit, kCopy, kPaste };

struct ScriptCommand {
  std::string_view name;
  ScriptCommandKind kind;
  std::string_view argument;
  std::string_view summary;
};

inline constexpr ScriptCommand kScriptCommands[] = {
#define SELVANE_SCRIPT_COMMAND_ROW(name, kind, body, argument, summary) \
  {name, ScriptCommandKind::k##kind, argument, summary},
    SELVANE_SCRIPT_COMMANDS(SELVANE_SCRIPT_COMMAND_ROW)
#undef SELVANE_SCRIPT_COMMAND_ROW
};

// Null for a name the module does not answer. Names are compared exactly and case-sensitively.
constexpr const ScriptCommand* FindScriptCommand(std::string_view name) {
  for (const ScriptCommand& command : kScriptCommands) {
    if (command.name == name) {
      return &command;
    }
  }
  return nullptr;
}

}  // namespace selvane
