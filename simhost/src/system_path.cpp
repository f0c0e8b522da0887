#include "sim/system_path.h"

#include "utf.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace sim {
namespace {

#ifdef _WIN32
constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongNetworkPrefix = L"\\\\?\\UNC\\";

// The full path the system would make of `path`, with "." and ".." resolved and '/' turned into '\\':
// a long path is taken literally, so it must be in this form already.
std::wstring FullPath(const std::wstring& path) {
  std::wstring full(path.size() + MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 4; ++attempt) {
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length + 1);
  }
  return path;
}
#endif

}  // namespace

std::filesystem::path SystemPath(std::string_view utf8) {
#ifdef _WIN32
  const std::u16string utf16 = Utf8ToUtf16(utf8);
  const std::wstring path(utf16.begin(), utf16.end());
  if (path.starts_with(kLongPrefix)) return path;
  // Measured whole, as the current folder makes a relative name longer. The limit is a folder's
  // (MAX_PATH less room for a file name in it), the lower of the system's two.
  const std::wstring full = FullPath(path);
  if (full.size() < MAX_PATH - 12) return path;
  if (full.starts_with(L"\\\\")) return std::wstring(kLongNetworkPrefix) + full.substr(2);
  return std::wstring(kLongPrefix) + full;
#else
  return std::filesystem::path(std::string(utf8));
#endif
}

std::string Utf8Text(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::wstring& wide = path.native();
  return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
#else
  return path.native();
#endif
}

}  // namespace sim
