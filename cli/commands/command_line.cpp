/*
 * Splits a script line into words with WordScanner and checks their order to produce a
 * CommandLine, a BlankLine or a LineError. The scanner walks the line once, joining quoted and
 * unquoted pieces of one word and marking a word that starts with @ as the art. Parsing stops at
 * the first quoting error, which is reported with a 1-based column. FormatCommandLine goes the
 * other way, quoting only where a bare word would read back differently.
 */
#include "cli/commands/command_line.h"

#include <vector>

#include "cli/io/file_reading.h"

namespace cli {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

struct Word {
  std::string text;
  bool isArt = false;  // written with a leading @ outside quotes
};

class WordScanner {
 public:
  explicit WordScanner(std::string_view line) : line_(line) {}

  // Returns false at the end of the line or at a comment.
  bool Next(Word& word, std::string& error) {
    SkipBlanks();
    // A # begins a comment only at the start of a word; inside a word it is an ordinary letter, so
    // a#b is one word.
    if (AtEnd() || line_[pos_] == '#') return false;
    word = Word{};
    // Only a leading, unquoted @ marks the art; a quoted "@x" is a plain word.
    if (line_[pos_] == '@') {
      word.isArt = true;
      ++pos_;
    }
    while (!AtEnd() && !IsBlank(line_[pos_])) {
      const char c = line_[pos_];
      // Quoted and unquoted pieces that touch join into one word: a"b c"d reads as ab cd.
      if (c == '"' || c == '\'') {
        if (!ReadQuoted(c, word.text, error)) return false;
      } else {
        word.text += c;
        ++pos_;
      }
    }
    return true;
  }

 private:
  bool AtEnd() const { return pos_ >= line_.size(); }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(line_[pos_])) ++pos_;
  }

  bool ReadQuoted(char quote, std::string& out, std::string& error) {
    const std::size_t start = pos_++;
    while (!AtEnd() && line_[pos_] != quote) {
      // Inside double quotes a backslash escapes only " and \; any other backslash is kept
      // together with the letter after it.
      if (quote == '"' && line_[pos_] == '\\' && pos_ + 1 < line_.size() &&
          (line_[pos_ + 1] == '"' || line_[pos_ + 1] == '\\')) {
        ++pos_;
      }
      out += line_[pos_++];
    }
    if (AtEnd()) {
      // start is the 0-based position of the opening quote: in say "hi the quote at index 4 is
      // reported as column 5.
      error =
          "unterminated " + std::string(1, quote) + " quote starting at column " + std::to_string(start + 1);
      return false;
    }
    ++pos_;
    return true;
  }

  std::string_view line_;
  std::size_t pos_ = 0;
};

std::string Quoted(const std::string& word) {
  const bool plain = !word.empty() && word.front() != '#' && word.front() != '@' &&
                     word.find_first_of(" \t\r\n\"'") == std::string::npos;
  if (plain) return word;
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

ParsedLine ParseCommandLine(std::string_view line) {
  WordScanner scanner(line);
  std::vector<Word> words;
  Word word;
  std::string error;
  while (scanner.Next(word, error)) words.push_back(word);
  if (!error.empty()) return LineError{error};
  if (words.empty()) return BlankLine{};

  if (words.front().isArt)
    return LineError{"a line starts with the command name, not with @" + Excerpt(words.front().text)};
  // A quoted "" as the first word gives an empty name.
  if (words.front().text.empty()) return LineError{"empty command name"};
  CommandLine command{words.front().text, std::nullopt, std::nullopt};
  for (std::size_t i = 1; i < words.size(); ++i) {
    const Word& w = words[i];
    // After the name come at most one argument and then at most one @art, which must be last.
    if (w.isArt) {
      if (command.art) return LineError{"more than one @art on the line"};
      command.art = w.text;
    } else if (command.art) {
      return LineError{"the @art comes last on the line"};
    } else if (command.argument) {
      return LineError{"more than one argument after '" + Excerpt(command.name) +
                       "'; quote an argument that contains blanks"};
    } else {
      command.argument = w.text;
    }
  }
  return command;
}

std::string FormatCommandLine(const CommandLine& command) {
  std::string line = Quoted(command.name);
  if (command.argument) line += " " + Quoted(*command.argument);
  // An empty art is written as a bare @, which reads back as no art; an empty argument is written
  // as "", so it stays present.
  if (command.art) line += " @" + (command.art->empty() ? std::string() : Quoted(*command.art));
  return line;
}

}  // namespace cli
