// Descriptor-level file access (open, read, write, fstat) under the same names on every system.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(_WIN32) && !defined(O_CLOEXEC)
// Windows descriptors open in text mode unless told otherwise, which would turn CR LF into LF and stop
// at a Ctrl-Z byte; and they are inherited unless marked, as O_CLOEXEC prevents elsewhere.
#define O_CLOEXEC (O_BINARY | O_NOINHERIT)
#endif
