// The prompt with line editing, completion and a history kept between runs (with libedit).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/io/line_reader.h"

namespace cli {

// historyFile: where the history is read from and written back to; none keeps it for this run only.
std::unique_ptr<LineSource> LineEditor(PromptNames names, std::optional<std::string> historyFile);

}  // namespace cli
