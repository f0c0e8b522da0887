// Where command lines come from: -c options, a script file, or standard input.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cli {

class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual std::optional<std::string> Next() = 0;  // nullopt at the end
  virtual std::string Where() const = 0;          // place of the last line, for messages
  // A person typing at a terminal: errors do not stop the session, lines are not echoed.
  virtual bool Interactive() const { return false; }
};

std::unique_ptr<LineSource> OptionLines(std::vector<std::string> lines);

// Reads the whole file at once so that a missing file is noticed before the module starts.
std::unique_ptr<LineSource> FileLines(const std::string& path, std::string& error);

// A prompt with history when standard input is a terminal; plain lines otherwise.
std::unique_ptr<LineSource> InputLines();

}  // namespace cli
