// The program's exit statuses, one list for command files and .js programs alike (docs/commands.md
// documents them; `--help` lists them).
#pragma once

namespace cli::exit_status {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;         // a command line or the .js program failed; the run stopped there
inline constexpr int kBadOptions = 2;     // the command line of the program itself
inline constexpr int kCannotRun = 3;      // document, script or module unusable, start-up failed, save failed
inline constexpr int kOutputLost = 4;     // standard output could not be written
inline constexpr int kInterrupted = 130;  // Ctrl-C, as shells report a program ended by SIGINT
inline constexpr int kReaderGone = 141;   // the output's reader went away, as if SIGPIPE had ended it

}  // namespace cli::exit_status
