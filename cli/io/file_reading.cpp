#include "cli/io/file_reading.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/io/system_io.h"
#include "sim/system_path.h"

namespace cli {

std::string Excerpt(std::string_view text, std::size_t max) {
  std::size_t cut = text.size();
  if (text.size() > max) {
    cut = max;
    // Back up over UTF-8 continuation bytes so that no character is cut in half.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string shown(text.substr(0, cut));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return cut < text.size() ? shown + "..." : shown;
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
