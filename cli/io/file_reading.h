// Reading the files the program is given, with the system's reason when that fails and a bound on
// how much is read: a file name may just as well name a directory, a device or an endless stream.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// At most `max` bytes of `text` for a one-line message: cut at a character boundary with "..." added,
// control characters shown as '?', bytes that are not UTF-8 as \xFF and a lone UTF-16 surrogate half
// as \uD800, so a huge or binary token never floods the terminal and every message is valid UTF-8.
std::string Excerpt(std::string_view text, std::size_t max = 60);

std::string SizeText(std::size_t bytes);  // "128 MiB"

// The system's reason for errno `code`: "No such file or directory", "Permission denied", ...
std::string SystemReason(int code);

// Opens `path` for reading. Directories and devices are refused by name; regular files, pipes and
// other streams are accepted. Returns the descriptor, or -1 with `error` set to
// "<path>: cannot open the <what> file: <reason>".
int OpenForReading(const std::string& path, std::string_view what, std::string& error);

// Reads all of `path` into `text`, refusing more than `limit` bytes. Returns "" or the error message.
std::string ReadFile(const std::string& path, std::string_view what, std::size_t limit, std::string& text);

}  // namespace cli
