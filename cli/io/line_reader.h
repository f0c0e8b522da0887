// Where command lines come from: -c options, a script file, or standard input.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// A script line longer than this is refused, so a file without line breaks (or a device) cannot
// take all memory; docs/commands.md names the limit.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual std::optional<std::string> Next() = 0;  // nullopt at the end
  virtual std::string Where() const = 0;          // place of the last line, for messages
  // A person typing at a terminal: errors do not stop the session, lines are not echoed.
  virtual bool Interactive() const { return false; }
  // Reading may wait for a person or another program (standard input): what was printed must be
  // out before, since the other side may be waiting for it.
  virtual bool MayWait() const { return Interactive(); }
  // Set when the last line read (or the attempt to read one) was bad: a NUL byte, an overlong line,
  // a read error. The line, if any, must not run.
  const std::optional<std::string>& Problem() const { return problem_; }

 protected:
  std::optional<std::string> problem_;
};

std::unique_ptr<LineSource> OptionLines(std::vector<std::string> lines);

// Opens the file at once so that a missing file is noticed before the module starts, then reads it
// line by line as the run goes: a script may be far larger than memory.
std::unique_ptr<LineSource> FileLines(const std::string& path, std::string& error);

// What Tab completes at the prompt: the command names, and the art names of the document as it is
// when Tab is pressed.
struct PromptNames {
  std::vector<std::string> commands;
  std::function<std::vector<std::string>()> arts;
};

// The prompt's history file: $SELVANE_HISTORY when set (set but empty: none), else
// $XDG_STATE_HOME/selvane/history, else ~/.local/state/selvane/history; none without a home.
std::optional<std::string> HistoryFile();

// A prompt when standard input is a terminal (with line editing, completion and history when built
// with libedit); plain lines otherwise. At the prompt Ctrl-C clears the line and the session goes on;
// a second Ctrl-C in a row on an empty line ends it as an interrupted one.
std::unique_ptr<LineSource> InputLines(PromptNames names);

}  // namespace cli
