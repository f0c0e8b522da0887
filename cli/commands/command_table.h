// The commands a script line can name: the module's script commands and the
// program's own. The program sends any other name to the module unchanged.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace cli {

enum class CommandKind {
  kQuery,    // answers a text, changes nothing
  kEdit,     // may change the art's appearance; the new appearance is shown
  kCopy,     // remembers an appearance inside the module
  kProgram,  // handled by this program, never sent to the module
};

struct CommandInfo {
  std::string_view name;
  CommandKind kind;
  std::string_view argument;  // how the argument is read; empty when it is ignored
  std::string_view summary;
};

std::span<const CommandInfo> Commands();
const CommandInfo* FindCommand(std::string_view name);  // null for a name not in the table

// "did you mean 'addFill'?" for a likely misspelling of a command's name; empty when none is near.
std::string CommandSuggestion(std::string_view name);

}  // namespace cli
