#include "cli/io/completion.h"

#include <algorithm>

namespace cli {
namespace {

constexpr std::string_view kBlanks = " \t";

bool NeedsQuotes(std::string_view name) {
  return name.empty() || name.find_first_of(" \t\"'\\#") != std::string_view::npos;
}

// Where the word at the end of `before` starts: after the last blank outside quotes.
std::size_t WordStart(std::string_view before) {
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const char c = before[i];
    if (quote == '"' && c == '\\') {
      ++i;
    } else if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (kBlanks.find(c) != std::string_view::npos) {
      start = i + 1;
    } else if (c == '"' || c == '\'') {
      quote = c;
    }
  }
  return start;
}

// The text a word stands for, as the command line reads it; an open quote is taken as closed.
std::string Unquoted(std::string_view word) {
  std::string text;
  char quote = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    if (quote == '"' && c == '\\' && i + 1 < word.size() && (word[i + 1] == '"' || word[i + 1] == '\\')) {
      text += word[++i];
    } else if (quote != 0 && c == quote) {
      quote = 0;
    } else if (quote == 0 && (c == '"' || c == '\'')) {
      quote = c;
    } else {
      text += c;
    }
  }
  return text;
}

// The longest start all names share, not cutting a UTF-8 character in two.
std::string SharedStart(const std::vector<std::string>& names) {
  std::string shared = names.front();
  for (const std::string& name : names) {
    const auto differ = std::mismatch(shared.begin(), shared.end(), name.begin(), name.end());
    shared.erase(differ.first, shared.end());
  }
  while (!shared.empty() && (static_cast<unsigned char>(shared.back()) & 0x80) != 0) {
    // Drop a character whose bytes are not all there.
    std::size_t lead = shared.size() - 1;
    while (lead > 0 && (static_cast<unsigned char>(shared[lead]) & 0xC0) == 0x80) --lead;
    const unsigned char first = static_cast<unsigned char>(shared[lead]);
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (shared.size() - lead == length) break;
    shared.erase(lead);
  }
  return shared;
}

}  // namespace

std::string QuotedName(std::string_view name) {
  if (!NeedsQuotes(name)) return std::string(name);
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

Completion Complete(std::string_view before, const CompletionNames& names) {
  const std::size_t start = WordStart(before);
  const std::string_view word = before.substr(start);
  const bool firstWord = before.substr(0, start).find_first_not_of(kBlanks) == std::string_view::npos;
  const bool artWord = !firstWord && word.starts_with('@');
  if (!firstWord && !artWord) return {};

  const std::string typed = Unquoted(artWord ? word.substr(1) : word);
  std::vector<std::string> fitting;
  for (const std::string& name : firstWord ? names.commands : names.arts) {
    if (name.starts_with(typed)) fitting.push_back(name);
  }
  std::sort(fitting.begin(), fitting.end());
  fitting.erase(std::unique(fitting.begin(), fitting.end()), fitting.end());
  if (fitting.empty()) return {};

  const std::string prefix = artWord ? "@" : "";
  if (fitting.size() == 1) return {word.size(), prefix + QuotedName(fitting.front()) + " ", {}};
  const std::string shared = SharedStart(fitting);
  if (shared.size() > typed.size()) {
    // Written as far as the names agree; a quote the name needs is opened and left open.
    const std::string quoted = QuotedName(shared);
    return {word.size(), prefix + (NeedsQuotes(shared) ? quoted.substr(0, quoted.size() - 1) : quoted), {}};
  }
  return {0, "", fitting};
}

}  // namespace cli
