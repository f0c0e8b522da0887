// What a test program prints, kept for its report: a stream that keeps the first bytes up to a bound
// and counts the rest, so that a program printing in a loop until its timeout cannot fill the memory.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

namespace cli {

class CapturedOutput final : public std::streambuf {
 public:
  // A suite of a thousand programs that each print without end still holds a bounded amount.
  static constexpr std::size_t kDefaultLimit = std::size_t{64} << 10;

  explicit CapturedOutput(std::size_t limit = kDefaultLimit) : limit_(limit) {}

  // What was kept, followed by a line saying how much was not when the bound was reached.
  std::string Text() const;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  std::size_t limit_;
  std::string kept_;
  std::size_t dropped_ = 0;
};

// An output stream on a CapturedOutput.
class CaptureStream final : public std::ostream {
 public:
  explicit CaptureStream(std::size_t limit = CapturedOutput::kDefaultLimit)
      : std::ostream(nullptr), buffer_(limit) {
    rdbuf(&buffer_);
  }
  std::string Text() const { return buffer_.Text(); }

 private:
  CapturedOutput buffer_;
};

}  // namespace cli
