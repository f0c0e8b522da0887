/*
 * Finds the module file beside the running executable by taking the executable's own path from the
 * system and replacing its file name with the module's.
 */
#include <string>

#include "sim/host.h"
#include "sim/system_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <climits>
#endif

namespace sim {
namespace {

#ifdef _WIN32
constexpr const char* kModuleFileName = "selvane.dll";
constexpr char kSeparators[] = "\\/";
std::string ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  // Bounded: the system's longest path is 32767 characters.
  while (path.size() <= 65536) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return Utf8Text(path);
    }
    // GetModuleFileNameW answers the full buffer size when the path was cut short, so the buffer
    // doubles from MAX_PATH (260, 520, and so on up to 33280) until the whole path fits.
    path.resize(path.size() * 2);
  }
  return {};
}
#else
constexpr const char* kModuleFileName = "selvane.so";
constexpr char kSeparators[] = "/";
std::string ExecutablePath() {
  std::string path(PATH_MAX, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return {};
  path.resize(static_cast<std::size_t>(length));
  return path;
}
#endif

}  // namespace

std::string DefaultModulePath() {
  const std::string executable = ExecutablePath();
  const std::size_t slash = executable.find_last_of(kSeparators);
  // With no separator, as when the executable's path could not be read, the bare module file name
  // is answered; "/opt/sim/simhost" gives "/opt/sim/selvane.so".
  if (slash == std::string::npos) return kModuleFileName;
  return executable.substr(0, slash + 1) + kModuleFileName;
}

}  // namespace sim
