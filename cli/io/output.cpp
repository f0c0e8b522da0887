/*
 * Standard output goes into a fixed array and reaches the descriptor through write, and the errno
 * of the first failed write is kept. overflow and sync both empty the array through Drain.
 * StandardOutput points std::cout at such a buffer on descriptor 1, then flushes it and restores
 * the previous buffer when destroyed.
 */
#include "cli/io/output.h"

#include <cerrno>
#include <iostream>

#include "cli/io/system_io.h"

namespace cli {

bool OutputBuffer::ReaderGone() const { return error_ == EPIPE; }

bool OutputBuffer::Drain() {
  const char* next = pbase();
  while (error_ == 0 && next < pptr()) {
    const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
    // A write cut short by a signal is retried; a partial write moves next on and loops for the
    // rest.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      error_ = errno;
      break;
    }
    next += written;
  }
  // After a failure the rest is dropped: the run is ending and nothing can be shown any more.
  setp(buffer_, buffer_ + sizeof buffer_);
  return error_ == 0;
}

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int OutputBuffer::sync() { return Drain() ? 0 : -1; }

StandardOutput::StandardOutput() : previous_(std::cout.rdbuf(&buffer_)) {}

StandardOutput::~StandardOutput() {
  std::cout.flush();
  std::cout.rdbuf(previous_);
}

bool StandardOutput::Flush() {
  std::cout.flush();
  return buffer_.error() == 0;
}

}  // namespace cli
