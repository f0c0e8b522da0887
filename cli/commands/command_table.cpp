/*
 * Builds the command table at compile time. SELVANE_SCRIPT_COMMANDS expands SELVANE_CLI_ROW once
 * per script command, turning each row into a CommandInfo, and the program's own commands follow.
 * FindCommand and CommandSuggestion both search this one table in order.
 */
#include "cli/commands/command_table.h"

#include <algorithm>
#include <array>

#include "cli/commands/nearest_name.h"
#include "scripting/script_commands.h"

namespace cli {
namespace {

using enum CommandKind;

// The module's commands as the module lists them, then the program's own.
#define SELVANE_CLI_KIND_Query kQuery
// An artless query is still a query here: it answers a text and changes nothing.
#define SELVANE_CLI_KIND_ArtlessQuery kQuery
#define SELVANE_CLI_KIND_Edit kEdit
#define SELVANE_CLI_KIND_Copy kCopy
// A paste changes the art's appearance, so the new one is shown as after an edit.
#define SELVANE_CLI_KIND_Paste kEdit
// The kind token is pasted onto SELVANE_CLI_KIND_, so every kind the list uses needs a define
// above, or the table does not compile; body is not used. Each row ends in a comma, so the
// program's rows follow directly.
#define SELVANE_CLI_ROW(name, kind, body, argument, summary) \
  CommandInfo{name, SELVANE_CLI_KIND_##kind, argument, summary},

constexpr std::array kCommands = {
    SELVANE_SCRIPT_COMMANDS(SELVANE_CLI_ROW)
        CommandInfo{"about", kProgram, "", "chooses the module's About entry and shows the alert"},
    CommandInfo{"list", kProgram, "", "lists the art objects"},
    CommandInfo{"show", kProgram, "", "shows the art's appearance"},
    CommandInfo{"picture", kProgram, "FILE", "writes the art's tile and panel to FILE as an SVG picture"},
    CommandInfo{"help", kProgram, "", "lists the commands"},
    CommandInfo{"quit", kProgram, "", "ends the session"},
};

#undef SELVANE_CLI_ROW
#undef SELVANE_CLI_KIND_Paste
#undef SELVANE_CLI_KIND_Copy
#undef SELVANE_CLI_KIND_Edit
#undef SELVANE_CLI_KIND_ArtlessQuery
#undef SELVANE_CLI_KIND_Query

}  // namespace

std::span<const CommandInfo> Commands() { return kCommands; }

const CommandInfo* FindCommand(std::string_view name) {
  const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                               [name](const CommandInfo& info) { return info.name == name; });
  // The pointer is into the static array and stays valid for the whole run.
  return it == kCommands.end() ? nullptr : &*it;
}

}  // namespace cli

namespace cli {

// Offers every name in table order, program commands included; among equally near names the
// earlier one is suggested.
std::string CommandSuggestion(std::string_view name) {
  NearestName nearest(name);
  for (const CommandInfo& info : kCommands) nearest.Offer(info.name);
  return nearest.Suggestion();
}

}  // namespace cli
