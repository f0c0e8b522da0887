/*
 * Keeps stream output in kept_ up to limit_ bytes and counts the rest in dropped_. Text() adds a
 * line giving that count when any bytes were dropped.
 */
#include "cli/runner/captured_output.h"

#include <algorithm>

#include "cli/io/file_reading.h"

namespace cli {

std::string CapturedOutput::Text() const {
  if (dropped_ == 0) return kept_;
  std::string text = kept_;
  // The note about dropped bytes starts on its own line, even when the kept text ends part way
  // through a line.
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text + "[" + SizeText(dropped_) + " more not kept]\n";
}

CapturedOutput::int_type CapturedOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  xsputn(&byte, 1);
  return c;
}

std::streamsize CapturedOutput::xsputn(const char* text, std::streamsize count) {
  const auto size = static_cast<std::size_t>(count);
  // kept_ never grows past limit_, so room cannot wrap. Every byte is reported as written, so the
  // stream never goes into a failed state.
  const std::size_t room = limit_ - kept_.size();
  kept_.append(text, std::min(room, size));
  dropped_ += size - std::min(room, size);
  return count;
}

}  // namespace cli
