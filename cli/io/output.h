// Standard output that remembers why a write failed. A full disk must end the run with an error,
// not pass for success; a reader that went away (`| head`) ends it quietly.
#pragma once

#include <ostream>
#include <streambuf>

namespace cli {

class OutputBuffer final : public std::streambuf {
 public:
  explicit OutputBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~OutputBuffer() override { sync(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  int error() const { return error_; }  // errno of the first failed write, 0 while none failed
  bool ReaderGone() const;              // the failure was a closed pipe

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Drain();

  int fd_;
  int error_ = 0;
  char buffer_[1 << 14];
};

// Points std::cout at an OutputBuffer on descriptor 1 for the lifetime of this object.
class StandardOutput {
 public:
  StandardOutput();
  ~StandardOutput();
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // Flushes and tells whether everything written so far reached the descriptor.
  bool Flush();
  const OutputBuffer& buffer() const { return buffer_; }

 private:
  OutputBuffer buffer_{1};
  std::streambuf* previous_;
};

}  // namespace cli
