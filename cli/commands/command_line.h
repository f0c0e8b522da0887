// One line of a command script: `commandName [argument] [@artName]`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace cli {

struct CommandLine {
  std::string name;
  std::optional<std::string> argument;  // absent: the module receives the empty text
  std::optional<std::string> art;       // absent: the default art; "" (a bare @): no art at all
  std::string origin{};  // where a program sent it ("FILE:LINE"), shown when tracing; "" for a line
};

struct LineError {
  std::string message;
};

struct BlankLine {};  // empty, blanks only, or a comment

using ParsedLine = std::variant<BlankLine, CommandLine, LineError>;

// Words are separated by blanks. A word may be quoted: "..." understands \" and \\,
// '...' takes everything literally up to the next '. A # outside quotes at the start
// of a word begins a comment that runs to the end of the line.
ParsedLine ParseCommandLine(std::string_view line);

// The line as it would be written: ParseCommandLine reads it back to the same command.
std::string FormatCommandLine(const CommandLine& command);

}  // namespace cli
