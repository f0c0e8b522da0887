// The argument forms of the module's commands, as 'help' lists them ("index", "pre | index",
// "pre | post | index"): a line whose argument fits none still goes to the module, which does nothing
// with it, and the program says so.
#pragma once

#include <optional>
#include <string>

#include "cli/commands/command_table.h"

namespace cli {

// The warning for a command that takes an argument and is given none, or one the module cannot read
// as any of its forms; nothing for a command that ignores its argument, or a fitting argument.
std::optional<std::string> ArgumentWarning(const CommandInfo& info,
                                           const std::optional<std::string>& argument);

}  // namespace cli
