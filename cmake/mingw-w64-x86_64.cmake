# Cross build for 64-bit Windows with the MinGW-w64 compilers; the executables run under Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SELVANE_MINGW_TRIPLE x86_64-w64-mingw32)

# The posix-thread variant: the win32-thread one lacks std::thread and std::mutex, which
# GoogleTest and the standard library headers expect.
find_program(CMAKE_C_COMPILER NAMES ${SELVANE_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${SELVANE_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${SELVANE_MINGW_TRIPLE}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${SELVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Address-space randomisation (with 64-bit entropy) and no-execute data, stated rather than left to
# the linker's defaults, which older binutils did not set.
set(SELVANE_PE_HARDENING "-Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat")

# Every executable carries its own C++ runtime, so Wine needs no MinGW DLLs on its path.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ ${SELVANE_PE_HARDENING}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${SELVANE_PE_HARDENING}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${SELVANE_PE_HARDENING}")

# Debian keeps the 64-bit loader out of PATH; plain "wine" is the fallback elsewhere.
find_program(SELVANE_WINE NAMES wine64 wine HINTS /usr/lib/wine /usr/lib64/wine /opt/wine-stable/bin REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SELVANE_WINE})
