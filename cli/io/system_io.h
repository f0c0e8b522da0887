// Descriptor-level file access (open, read, write, fstat) under the same names on every system.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#if defined(_WIN32) && !defined(O_CLOEXEC)
// Windows descriptors open in text mode unless told otherwise, which would turn CR LF into LF and stop
// at a Ctrl-Z byte; and they are inherited unless marked, as O_CLOEXEC prevents elsewhere.
#define O_CLOEXEC (O_BINARY | O_NOINHERIT)
#endif

namespace cli {

// Opens a path made by sim::SystemPath from the UTF-8 text the program was given: with the wide call on
// Windows, as the narrow one would read the name in the user's code page.
inline int OpenPath(const std::filesystem::path& path, int flags, int mode = 0) {
#ifdef _WIN32
  return ::_wopen(path.c_str(), flags, mode);
#else
  return ::open(path.c_str(), flags, mode);
#endif
}

}  // namespace cli
