#include "cli/io/line_reader.h"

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
#include <editline/readline.h>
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
    while (true) {
      if (pos_ == end_ && !Fill()) {
        ended_ = true;
        if (!sawAny || problem_) return problem_ ? std::optional(std::string()) : std::nullopt;
        break;
      }
      sawAny = true;
      const char* start = buffer_ + pos_;
      const void* found = std::memchr(start, '\n', end_ - pos_);
      const std::size_t take =
          found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - start) : end_ - pos_;
      // Past the limit the rest of the line is skipped, not stored.
      if (!tooLong && line.size() + take > kMaxLineBytes) tooLong = true;
      if (!tooLong) line.append(start, take);
      pos_ += take;
      if (found != nullptr) {
        ++pos_;
        break;
      }
    }
    ++number_;
    if (number_ == 1 && std::string_view(line).starts_with(kByteOrderMark))
      line.erase(0, kByteOrderMark.size());
    if (tooLong) {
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
};

class TerminalSource final : public LineSource {
 public:
  std::optional<std::string> Next() override {
    if (Interrupted()) return std::nullopt;
#ifdef SELVANE_HAVE_LIBEDIT
    // Ctrl-C makes the line editor give up its read (the handler does not restart reads) and return
    // like at the end of input; the flag tells the two apart.
    char* read = readline(kPrompt);
    if (read == nullptr) return std::nullopt;
    std::string line = read;
    std::free(read);
    if (Interrupted()) return std::nullopt;
    if (line.find_first_not_of(" \t") != std::string::npos) add_history(line.c_str());
#else
    std::cout << kPrompt << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    if (Interrupted()) return std::nullopt;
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
  const int fd = OpenForReading(path, "script", error);
  if (fd < 0) return nullptr;
  return std::make_unique<DescriptorSource>(fd, path + ":", true);
}

std::unique_ptr<LineSource> InputLines() {
  if (StandardInputIsTerminal()) return std::make_unique<TerminalSource>();
  return std::make_unique<DescriptorSource>(STDIN_FILENO, "stdin:", false);
}

}  // namespace cli
