/*
 * Holds a fixed table of the commands a script line can name, with each one's kind, argument form
 * and summary, and looks names up in it. Commands answers the whole table in its written order;
 * FindCommand searches it by exact name.
 */
#include "cli/command_table.h"

#include <algorithm>
#include <array>

namespace cli {
namespace {

using enum CommandKind;

// constexpr, so the table is built at compile time and never changes; the argument column lists
// the forms separated by " | " and is empty when the argument is ignored.
constexpr std::array kCommands = {
    CommandInfo{"getKeyObject", kQuery, "",
                "position of the key object among the top-level selected objects"},
    CommandInfo{"getArtType", kQuery, "", "the art's type code"},
    CommandInfo{"getGraphicStyleName", kQuery, "", "the name of the art's graphic style"},
    CommandInfo{"getStyleString", kQuery, "", "one line per effect, fill and stroke"},
    CommandInfo{"addFill", kEdit, "", "adds a fill modelled on the focused fill"},
    CommandInfo{"addStroke", kEdit, "", "adds a stroke modelled on the focused stroke"},
    CommandInfo{"removePaint", kEdit, "index", "removes a fill or stroke"},
    CommandInfo{"movePaintTop", kEdit, "index", "moves a fill or stroke to the top"},
    CommandInfo{"movePaintUp", kEdit, "index", "moves a fill or stroke one place up"},
    CommandInfo{"movePaintBottom", kEdit, "index", "moves a fill or stroke to the bottom"},
    CommandInfo{"movePaintDown", kEdit, "index", "moves a fill or stroke one place down"},
    CommandInfo{"moveContentsTop", kEdit, "", "moves the contents above every fill and stroke"},
    CommandInfo{"moveContentsBottom", kEdit, "", "moves the contents below every fill and stroke"},
    CommandInfo{"moveContentsUp", kEdit, "", "moves the contents one place up"},
    CommandInfo{"moveContentsDown", kEdit, "", "moves the contents one place down"},
    CommandInfo{"moveLastEffectToPaint", kEdit, "pre | index", "moves the last post effect"},
    CommandInfo{"focusPaint", kEdit, "index", "gives a fill or stroke the appearance focus"},
    CommandInfo{"removeAllEffects", kEdit, "", "removes every effect"},
    CommandInfo{"removeEffectsOfPaint", kEdit, "pre | post | index", "removes a list of effects"},
    CommandInfo{"copyStyle", kCopy, "", "remembers the art's appearance"},
    CommandInfo{"pasteStyle", kEdit, "", "gives the remembered appearance to the art"},
    CommandInfo{"about", kProgram, "", "chooses the module's About entry and shows the alert"},
    CommandInfo{"list", kProgram, "", "lists the art objects"},
    CommandInfo{"show", kProgram, "", "shows the art's appearance"},
    CommandInfo{"help", kProgram, "", "lists the commands"},
    CommandInfo{"quit", kProgram, "", "ends the session"},
};

}  // namespace

// The span covers the static array, so it stays valid for the whole run.
std::span<const CommandInfo> Commands() { return kCommands; }

const CommandInfo* FindCommand(std::string_view name) {
  // A linear search in table order; the comparison is exact, so a name that differs only in case,
  // such as addfill, is not found.
  const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                               [name](const CommandInfo& info) { return info.name == name; });
  // Null for an unknown name; otherwise a pointer into the static array, valid for the whole run.
  return it == kCommands.end() ? nullptr : &*it;
}

}  // namespace cli
