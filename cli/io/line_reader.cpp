#include "cli/io/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

#include "cli/io/console.h"
#include "cli/io/file_reading.h"
#include "cli/io/interruption.h"
#include "cli/io/system_io.h"

#ifdef SELVANE_HAVE_LIBEDIT
#include "cli/io/line_editor.h"
#endif

namespace cli {
namespace {

constexpr const char* kPrompt = "selvane> ";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class ListSource final : public LineSource {
 public:
  ListSource(std::vector<std::string> lines, std::string label)
      : lines_(std::move(lines)), label_(std::move(label)) {}

  std::optional<std::string> Next() override {
    if (next_ >= lines_.size()) return std::nullopt;
    return lines_[next_++];
  }
  std::string Where() const override { return label_ + std::to_string(next_); }

 private:
  std::vector<std::string> lines_;
  std::string label_;  // followed by the 1-based line number
  std::size_t next_ = 0;
};

// Lines from a descriptor, read in blocks and handed out one at a time; only the current line is
// held. A line is checked before it is handed out: a NUL byte would cut it at the module's C string,
// so it is an error rather than a line that silently means something else.
class DescriptorSource final : public LineSource {
 public:
  DescriptorSource(int fd, std::string label, bool owned)
      : fd_(fd), label_(std::move(label)), owned_(owned) {}
  ~DescriptorSource() override {
    if (owned_) ::close(fd_);
  }
  DescriptorSource(const DescriptorSource&) = delete;
  DescriptorSource& operator=(const DescriptorSource&) = delete;

  std::optional<std::string> Next() override {
    problem_.reset();
    if (ended_) return std::nullopt;
    std::string line;
    bool tooLong = false;
    bool sawAny = false;
    // The first line may carry a byte-order mark, which is not part of what the limit counts.
    const std::size_t limit = kMaxLineBytes + (number_ == 0 ? kByteOrderMark.size() : 0);
    while (true) {
      if (pos_ == end_ && !Fill()) {
        ended_ = true;
        if (!sawAny || problem_) return problem_ ? std::optional(std::string()) : std::nullopt;
        break;
      }
      // The LF of a CR LF whose CR ended the line before.
      if (afterCr_) {
        afterCr_ = false;
        if (buffer_[pos_] == '\n') {
          ++pos_;
          continue;
        }
      }
      sawAny = true;
      const char* start = buffer_ + pos_;
      const char* stop = std::find_if(start, static_cast<const char*>(buffer_ + end_),
                                      [](char c) { return c == '\n' || c == '\r'; });
      const auto take = static_cast<std::size_t>(stop - start);
      // Past the limit the rest of the line is skipped, not stored.
      if (!tooLong && line.size() + take > limit) tooLong = true;
      if (!tooLong) line.append(start, take);
      pos_ += take;
      if (stop != static_cast<const char*>(buffer_ + end_)) {
        // LF, CR LF and a lone CR all end a line, as editors and most tools read them: lines
        // written with CR alone must not run glued together as one.
        afterCr_ = *stop == '\r';
        ++pos_;
        break;
      }
    }
    ++number_;
    if (number_ == 1 && std::string_view(line).starts_with(kByteOrderMark))
      line.erase(0, kByteOrderMark.size());
    if (tooLong || line.size() > kMaxLineBytes) {
      problem_ = "the line is longer than " + SizeText(kMaxLineBytes);
    } else if (const std::size_t nul = line.find('\0'); nul != std::string::npos) {
      problem_ = "NUL byte at column " + std::to_string(nul + 1);
    }
    return line;
  }
  std::string Where() const override { return label_ + std::to_string(number_ == 0 ? 1 : number_); }
  bool MayWait() const override { return !owned_; }  // standard input, not a script file

 private:
  bool Fill() {
    pos_ = end_ = 0;
    while (true) {
      const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
      if (got > 0) {
        end_ = static_cast<std::size_t>(got);
        return true;
      }
      if (got == 0) return false;
      if (errno == EINTR) {
        if (Interrupted()) return false;
        continue;
      }
      problem_ = "cannot read: " + SystemReason(errno);
      return false;
    }
  }

  int fd_;
  std::string label_;  // followed by the 1-based line number
  bool owned_;
  char buffer_[1 << 16];
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::size_t number_ = 0;
  bool ended_ = false;
  bool afterCr_ = false;  // the last line ended with CR: an LF right after it is part of that end
};

// The prompt without a line editor: the terminal's own line input. Ctrl-C makes the terminal drop
// what was typed, which this reader cannot see, so two in a row end the session.
class TerminalSource final : public LineSource {
 public:
  std::optional<std::string> Next() override {
    ForgetInterrupt();  // a Ctrl-C while the last command ran came too late to clear anything
    for (int interrupts = 0;;) {
      std::cout << kPrompt << std::flush;
      std::string line;
      if (std::getline(std::cin, line)) {
        ++number_;
        return line;
      }
      std::cout << "\n" << std::flush;  // the shell's prompt that follows starts on a line of its own
      if (!Interrupted()) return std::nullopt;
      ForgetInterrupt();
      std::cin.clear();
      std::clearerr(stdin);
      if (++interrupts == 2) {
        NoteInterrupt();
        return std::nullopt;
      }
    }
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
  const int fd = OpenForReading(path, "script", error);
  if (fd < 0) return nullptr;
  return std::make_unique<DescriptorSource>(fd, path + ":", true);
}

std::optional<std::string> HistoryFile() {
  if (const char* chosen = std::getenv("SELVANE_HISTORY")) {
    if (*chosen == '\0') return std::nullopt;
    return chosen;
  }
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/')
    return std::string(state) + "/selvane/history";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::string(home) + "/.local/state/selvane/history";
  return std::nullopt;
}

std::unique_ptr<LineSource> InputLines([[maybe_unused]] PromptNames names) {
  if (StandardInputIsTerminal()) {
#ifdef SELVANE_HAVE_LIBEDIT
    return LineEditor(std::move(names), HistoryFile());
#else
    return std::make_unique<TerminalSource>();
#endif
  }
  return std::make_unique<DescriptorSource>(STDIN_FILENO, "stdin:", false);
}

}  // namespace cli
