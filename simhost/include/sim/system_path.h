// File names are UTF-8 text everywhere in the host and in selvane-host: in options, messages and
// documents. This is the one place where such a text becomes a path for the system's calls, and back.
// On Windows that is UTF-16: the narrow calls, and std::filesystem given narrow text, would read the
// bytes in the user's code page, where "Zoë" or "文書" is another name or none. A path of MAX_PATH
// characters or more is made absolute and marked as long ("\\?\"), which Windows takes at any length.
// Elsewhere a path is the bytes of the text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sim {

// Ill-formed UTF-8 becomes U+FFFD on Windows, so such a name is a file that is not there rather than
// another file.
std::filesystem::path SystemPath(std::string_view utf8);

// The UTF-8 text of a path the system gave (the running program's own file, say).
std::string Utf8Text(const std::filesystem::path& path);

}  // namespace sim
