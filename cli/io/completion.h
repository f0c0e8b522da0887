// What Tab does at the prompt: completes the command name of the first word and an art's name after
// '@', quoting a name the line would otherwise split or misread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct CompletionNames {
  std::vector<std::string> commands;
  std::vector<std::string> arts;
};

struct Completion {
  std::size_t replaced = 0;          // how many bytes before the cursor `text` replaces
  std::string text;                  // empty: nothing to add
  std::vector<std::string> choices;  // several names fit and share nothing more: the ones to show
};

// `before` is the line up to the cursor. One fitting name is written whole, followed by a blank;
// several are written as far as they agree.
Completion Complete(std::string_view before, const CompletionNames& names);

// The name as a command line reads it back: bare, or in double quotes with '"' and '\' escaped.
std::string QuotedName(std::string_view name);

}  // namespace cli
