// Replacing a file whole on POSIX systems: a temporary file beside it, synced, renamed over it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

#include "cli/documents/document_saving.h"
#include "cli/io/file_reading.h"
#include "sim/system_path.h"

namespace cli {
namespace {

// Links followed before a chain counts as a loop, as the system itself counts them.
constexpr int kMaxLinks = 40;

// The file a save writes: through symbolic links, the file they lead to, even one that does not exist
// yet (saving through a dangling link creates its target, as writing through it would). Returns ""
// or the system's reason why the chain cannot be followed.
std::string FollowLinks(const std::string& path, std::filesystem::path& target) {
  namespace fs = std::filesystem;
  target = sim::SystemPath(path);
  for (int links = 0;; ++links) {
    struct stat entry {};
    if (::lstat(target.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return "";
    if (links == kMaxLinks) return SystemReason(ELOOP);
    std::error_code error;
    const fs::path next = fs::read_symlink(target, error);
    if (error) return SystemReason(error.value());
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
}

}  // namespace

std::string ReplaceFile(const std::string& path, std::string_view text) {
  const std::string heading = path + ": cannot write the file: ";
  namespace fs = std::filesystem;
  // Through a symbolic link the file it points at is replaced, not the link.
  fs::path target;
  if (const std::string reason = FollowLinks(path, target); !reason.empty()) return heading + reason;

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return heading + SystemReason(EISDIR);
  // Renaming over a device or a pipe would replace that entry, not write to it.
  if (exists && !S_ISREG(old.st_mode)) return heading + "it is not a regular file";

  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string temporary = (folder / (TemporaryNamePrefix(target.filename().string()) + "XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return heading + SystemReason(errno);

  // The new file keeps the old one's permissions; a new one gets what the user's mask allows.
  mode_t mode = 0;
  if (exists) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int failure = ::fchmod(fd, mode) == 0 ? 0 : errno;
  for (std::size_t done = 0; failure == 0 && done < text.size();) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      failure = errno;
    } else {
      done += static_cast<std::size_t>(written);
    }
  }
  // The content must be on the disk before the name points at it, or a crash could leave an empty file.
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) {
    ::unlink(temporary.c_str());
    return heading + SystemReason(failure);
  }
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);  // makes the rename itself lasting; the file is complete either way
    ::close(dir);
  }
  return "";
}

}  // namespace cli
