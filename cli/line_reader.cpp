/*
 * Builds the sources of command lines: a list for -c lines and for a script file read whole into
 * memory, standard input read by getline, and a prompt at a terminal that uses readline and its
 * history when libedit is built in. Script and piped lines lose a leading byte-order mark and a
 * trailing CR. Typed and -c lines are kept as given. Each source counts its lines for Where.
 */
#include "cli/line_reader.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string_view>

#include "cli/console.h"

#ifdef SELVANE_HAVE_LIBEDIT
#include <editline/readline.h>
#endif

namespace cli {
namespace {

constexpr const char* kPrompt = "selvane> ";

// Scripts written on Windows end their lines with CR LF and often start with a UTF-8 byte-order mark;
// neither is part of a command, and left in place they would end up in the last argument or art name.
void DropTextFileMarks(std::string& line, bool first) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Only the first line loses the mark, and only a final CR goes: getline on "a\r\n" gives "a\r",
  // which becomes "a", while a CR inside a line stays.
  if (first && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
  if (line.ends_with('\r')) line.pop_back();
}

class ListSource final : public LineSource {
 public:
  ListSource(std::vector<std::string> lines, std::string label)
      : lines_(std::move(lines)), label_(std::move(label)) {}

  std::optional<std::string> Next() override {
    if (next_ >= lines_.size()) return std::nullopt;
    return lines_[next_++];
  }
  // Next has already advanced next_, so this is the 1-based number of the line last handed out, or
  // 0 before any.
  std::string Where() const override { return label_ + std::to_string(next_); }

 private:
  std::vector<std::string> lines_;
  std::string label_;  // followed by the 1-based line number
  std::size_t next_ = 0;
};

class StreamSource final : public LineSource {
 public:
  std::optional<std::string> Next() override {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    DropTextFileMarks(line, number_ == 0);
    ++number_;
    return line;
  }
  std::string Where() const override { return "stdin:" + std::to_string(number_); }

 private:
  std::size_t number_ = 0;
};

class TerminalSource final : public LineSource {
 public:
  std::optional<std::string> Next() override {
#ifdef SELVANE_HAVE_LIBEDIT
    char* read = readline(kPrompt);
    if (read == nullptr) return std::nullopt;
    std::string line = read;
    std::free(read);
    // readline's line is malloc'd and freed once copied; a line of blanks alone is kept out of the
    // history.
    if (line.find_first_not_of(" \t") != std::string::npos) add_history(line.c_str());
#else
    std::cout << kPrompt << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
#endif
    ++number_;
    return line;
  }
  std::string Where() const override { return "line " + std::to_string(number_); }
  bool Interactive() const override { return true; }

 private:
  std::size_t number_ = 0;
};

}  // namespace

std::unique_ptr<LineSource> OptionLines(std::vector<std::string> lines) {
  return std::make_unique<ListSource>(std::move(lines), "-c #");
}

std::unique_ptr<LineSource> FileLines(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot open the script file";
    return nullptr;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    DropTextFileMarks(line, lines.empty());
    lines.push_back(std::move(line));
  }
  // bad(), not fail(): getline sets failbit at a normal end of file, so only a real read error
  // refuses the script.
  if (file.bad()) {
    error = path + ": cannot read the script file";
    return nullptr;
  }
  return std::make_unique<ListSource>(std::move(lines), path + ":");
}

std::unique_ptr<LineSource> InputLines() {
  if (StandardInputIsTerminal()) return std::make_unique<TerminalSource>();
  return std::make_unique<StreamSource>();
}

}  // namespace cli
