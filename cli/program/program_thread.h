// A program runs on a thread of its own whose stack size is known, so that the engine's recursion
// limits fit it on every system and build: the main thread's stack is 8 MiB on Linux, 1 MiB on
// Windows, and a sanitizer build's frames are several times larger.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace cli {

// The stack a program runs on: enough for the engine's deepest recursion (see duk_config.h.in) with
// room to spare under the sanitizers. Only the pages a program touches are ever used.
inline constexpr std::size_t kProgramStackBytes = std::size_t{256} << 20;

// Runs `work` on a new thread with a stack of `bytes` and waits for it. Returns "" or why the thread
// could not be started. An exception thrown by `work` is thrown again here.
std::string RunOnOwnStack(std::size_t bytes, const std::function<void()>& work);

}  // namespace cli
