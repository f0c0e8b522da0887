#include "cli/io/file_reading.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "cli/io/system_io.h"
#include "sim/system_path.h"

namespace cli {

namespace {

bool Continues(std::string_view text, std::size_t at, unsigned char low = 0x80, unsigned char high = 0xBF) {
  if (at >= text.size()) return false;
  const auto byte = static_cast<unsigned char>(text[at]);
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 character at `at`, or 0 when the bytes there are not one.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return Continues(text, at + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;  // not a UTF-16 surrogate half
    return Continues(text, at + 1, low, high) && Continues(text, at + 2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return Continues(text, at + 1, low, high) && Continues(text, at + 2) && Continues(text, at + 3) ? 4 : 0;
  }
  return 0;
}

// What stands for the bytes at `at` in a message, and how many bytes it stands for.
std::pair<std::string, std::size_t> Shown(std::string_view text, std::size_t at) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto lead = static_cast<unsigned char>(text[at]);
  if (const std::size_t length = CharacterLength(text, at); length > 0) {
    if (length == 1 && (lead < 0x20 || lead == 0x7F)) return {"?", 1};
    return {std::string(text.substr(at, length)), length};
  }
  // A UTF-16 surrogate half on its own, as the script engine keeps it: shown as the unit it is.
  if (lead == 0xED && Continues(text, at + 1, 0xA0, 0xBF) && Continues(text, at + 2)) {
    const unsigned unit = 0xD000 | ((static_cast<unsigned char>(text[at + 1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(text[at + 2]) & 0x3Fu);
    return {std::string("\\u") + kHex[(unit >> 12) & 0xF] + kHex[(unit >> 8) & 0xF] +
                kHex[(unit >> 4) & 0xF] + kHex[unit & 0xF],
            3};
  }
  return {std::string("\\x") + kHex[lead >> 4] + kHex[lead & 0xF], 1};
}

}  // namespace

std::string Excerpt(std::string_view text, std::size_t max) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    auto [piece, length] = Shown(text, at);
    // Whole characters and whole escapes only: what is cut is cut before them.
    if (shown.size() + piece.size() > max) return shown + "...";
    shown += piece;
    at += length;
  }
  return shown;
}

std::string SizeText(std::size_t bytes) {
  if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes % (std::size_t{1} << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string SystemReason(int code) { return std::strerror(code); }

int OpenForReading(const std::string& path, std::string_view what, std::string& error) {
  const std::string heading = path + ": cannot open the " + std::string(what) + " file: ";
  const std::filesystem::path file = sim::SystemPath(path);
  const int fd = OpenPath(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int code = errno;
    // Windows refuses to open a folder as "access denied"; the user is told what it really is.
    std::error_code ignored;
    error = heading +
            SystemReason(code == EACCES && std::filesystem::is_directory(file, ignored) ? EISDIR : code);
    return -1;
  }
  struct stat status {};
  std::string refusal;
  if (::fstat(fd, &status) != 0) {
    refusal = SystemReason(errno);
  } else if (S_ISDIR(status.st_mode)) {
    refusal = SystemReason(EISDIR);
  } else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
    refusal = "it is a device, not a file";
  }
  if (!refusal.empty()) {
    ::close(fd);
    error = heading + refusal;
    return -1;
  }
  return fd;
}

std::string ReadFile(const std::string& path, std::string_view what, std::size_t limit, std::string& text) {
  std::string error;
  const int fd = OpenForReading(path, what, error);
  if (fd < 0) return error;
  const std::string tooLarge =
      path + ": the " + std::string(what) + " file is larger than " + SizeText(limit);
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<std::size_t>(status.st_size) > limit) {
    ::close(fd);
    return tooLarge;
  }
  text.clear();
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = path + ": cannot read the " + std::string(what) + " file: " + SystemReason(errno);
      break;
    }
    if (got == 0) break;
    // A stream or a growing file is only read up to the limit, never further.
    if (text.size() + static_cast<std::size_t>(got) > limit) {
      error = tooLarge;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!error.empty()) text.clear();
  return error;
}

}  // namespace cli
