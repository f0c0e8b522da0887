// Replacing a file whole on Windows: a temporary file beside it, flushed to the disk, then moved over
// it in one step. A plain rename refuses an existing target there, and the target must never be seen
// half-written or missing.
#include <windows.h>
// The system's own ReplaceFile is a macro that would rename ours.
#undef ReplaceFile

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "cli/documents/document_saving.h"
#include "cli/io/file_reading.h"
#include "cli/io/system_io.h"

namespace cli {
namespace {

std::string WindowsReason(DWORD code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason =
      length != 0 && text != nullptr ? std::string(text, length) : "system error " + std::to_string(code);
  LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) {
    reason.pop_back();
  }
  return reason;
}

}  // namespace

std::string ReplaceFile(const std::string& path, std::string_view text) {
  const std::string heading = path + ": cannot write the file: ";
  namespace fs = std::filesystem;
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return heading + SystemReason(EISDIR);
  if (exists && !S_ISREG(old.st_mode)) return heading + "it is not a regular file";

  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::random_device random;
  int fd = -1;
  std::string temporary;
  // A fresh name each try: O_EXCL refuses one that is taken, so no other file is ever overwritten.
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    temporary =
        (folder / ("." + target.filename().string() + ".saving-" + std::to_string(random()))).string();
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, _S_IREAD | _S_IWRITE);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return heading + SystemReason(errno);

  int failure = 0;
  for (std::size_t done = 0; failure == 0 && done < text.size();) {
    const int written = ::write(fd, text.data() + done, static_cast<unsigned>(text.size() - done));
    if (written < 0) {
      failure = errno;
    } else {
      done += static_cast<std::size_t>(written);
    }
  }
  // The content must be on the disk before the name points at it, or a crash could leave an empty file.
  if (failure == 0 && ::_commit(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) {
    ::unlink(temporary.c_str());
    return heading + SystemReason(failure);
  }
  if (MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    const DWORD code = GetLastError();
    ::unlink(temporary.c_str());
    return heading + WindowsReason(code);
  }
  return "";
}

}  // namespace cli
