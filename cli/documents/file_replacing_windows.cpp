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
#include "sim/system_path.h"

namespace cli {
namespace {

std::string WindowsReason(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = length != 0 && text != nullptr ? sim::Utf8Text(std::wstring(text, length))
                                                      : "system error " + std::to_string(code);
  LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) {
    reason.pop_back();
  }
  return reason;
}

// What is at the target now. Opened for no access at all, so that a file another program holds open, a
// folder and a device ("NUL") are each seen for what they are.
enum class Existing { kNothing, kFile, kFolder, kOther };
Existing WhatIsAt(const std::filesystem::path& target) {
  const HANDLE handle = CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Existing::kNothing;
  BY_HANDLE_FILE_INFORMATION information{};
  Existing found = Existing::kOther;
  if (GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information) != 0) {
    found =
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Existing::kFolder : Existing::kFile;
  }
  CloseHandle(handle);
  return found;
}

}  // namespace

std::string ReplaceFile(const std::string& path, std::string_view text) {
  const std::string heading = path + ": cannot write the file: ";
  namespace fs = std::filesystem;
  const fs::path target = sim::SystemPath(path);
  const Existing existing = WhatIsAt(target);
  if (existing == Existing::kFolder) return heading + SystemReason(EISDIR);
  if (existing == Existing::kOther) return heading + "it is not a regular file";

  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(L".");
  std::random_device random;
  int fd = -1;
  fs::path temporary;
  // A fresh name each try: O_EXCL refuses one that is taken, so no other file is ever overwritten.
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    // Named as UTF-8 text, like every path, and made the system's at the one place: the temporary name
    // is longer than the target's, so it may need the long form where the target did not.
    const std::string name = TemporaryNamePrefix(sim::Utf8Text(target.filename())) + std::to_string(random());
    temporary = sim::SystemPath(sim::Utf8Text(folder) + "\\" + name);
    fd = OpenPath(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, _S_IREAD | _S_IWRITE);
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
    ::_wunlink(temporary.c_str());
    return heading + SystemReason(failure);
  }
  if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ==
      0) {
    const DWORD code = GetLastError();
    ::_wunlink(temporary.c_str());
    return heading + WindowsReason(code);
  }
  return "";
}

}  // namespace cli
