// The program's exit statuses: one list for command files, .js programs and test runs alike. `--help`
// prints it, docs/commands.md shows it as a table (a test holds the page to this list), and a `--save`
// file that is not written says why in the words of the status the run ends with.
#pragma once

#include <array>
#include <string_view>

namespace cli::exit_status {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;      // an error: a command line or the .js program failed
inline constexpr int kBadOptions = 2;  // the command line of the program itself
inline constexpr int kCannotRun = 3;   // document, script or module unusable, start-up failed, save failed
inline constexpr int kOutputLost = 4;  // standard output could not be written
inline constexpr int kAssertionFailed = 5;  // a program's assert() (or a test program's) failed
inline constexpr int kStoppedByLimit = 6;   // --timeout or --memory-limit stopped a program
inline constexpr int kInterrupted = 130;    // Ctrl-C, as shells report a program ended by SIGINT
inline constexpr int kReaderGone = 141;     // the output's reader went away, as if SIGPIPE had ended it

struct ExitStatus {
  int status;
  // What ended the run, as a clause: "FILE not written: <this>".
  std::string_view what;
  // The rest of the table's row: what counts as that.
  std::string_view details;
};

// In the order the table shows them. 0 to 4, 130 and 141 keep the numbers scripts already rely on.
inline constexpr std::array kStatuses = {
    ExitStatus{kDone, "the run completed",
               "every line ran, the program ran to its end, every test program passed or skipped itself"},
    ExitStatus{kFailed, "an error stopped the run",
               "a command line failed (bad syntax, unknown art, misplaced argument, NUL byte, line too long, "
               "with --strict an unknown command); a program failed with a syntax error, an uncaught "
               "exception or an unknown art; in a test run, some program did"},
    ExitStatus{kBadOptions, "the options were wrong",
               "bad options, including an unknown --refuse-suite name"},
    ExitStatus{kCannotRun, "a file could not be used",
               "the document, script, test path, a test program's own document or the module file cannot be "
               "used, the module failed to start, or the saved file or JUnit report cannot be written"},
    ExitStatus{kOutputLost, "the output could not be written",
               "standard output could not be written (a full disk); the run stops there"},
    ExitStatus{kAssertionFailed, "an assertion failed",
               "a program's assert() failed (an uncaught AssertionError); in a test run, the failed programs "
               "all failed that way"},
    ExitStatus{kStoppedByLimit, "a limit stopped the program",
               "a program ran past --timeout or needed more than --memory-limit; in a test run, some program "
               "did and none failed with an error"},
    ExitStatus{kInterrupted, "the run was interrupted", "interrupted by Ctrl-C (SIGINT)"},
    ExitStatus{kReaderGone, "the output's reader went away",
               "the program reading the output (a pager, `head`) went away: the run ends quietly"},
};

constexpr const ExitStatus* Find(int status) {
  for (const ExitStatus& row : kStatuses) {
    if (row.status == status) return &row;
  }
  return nullptr;
}

// The clause for a status, for "FILE not written: ...".
constexpr std::string_view What(int status) {
  const ExitStatus* row = Find(status);
  return row != nullptr ? row->what : std::string_view("the run failed");
}

}  // namespace cli::exit_status
