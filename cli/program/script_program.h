// A JavaScript program in place of a command file: `selvane-host FILE.js` runs it
// against the module in the simulated host, with the globals of docs/scripting.md.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/documents/document_content.h"
#include "cli/invocation/arguments.h"
#include "cli/io/output.h"
#include "cli/program/script_engine.h"
#include "cli/session/host_session.h"

namespace cli {

class RunReport;
struct ProgramOutcome;

// A script path is run as a program when it ends in ".js" (any letter case).
bool IsScriptProgram(std::string_view path);

// Reads a program file whole into `source`, ready for the engine; returns the reason when it cannot.
std::string ReadProgram(const std::string& path, std::string& source);

// One program to run: its text, its document, and where what it prints goes.
struct ProgramRun {
  const Options* options = nullptr;  // the run's options, with this program as its script
  std::string path;                  // names the program in its errors
  std::string source;
  const DocumentContent* document = nullptr;
  SessionSettings session;
  ScriptLimits limits;
  bool strict = false;
  // Already on a thread with kProgramStackBytes of stack (a test run runs all its programs on one):
  // no thread of its own is started for the program.
  bool onProgramStack = false;  // an unknown command name is an error of the program, not a warning
  bool raw = false;
  bool reported = false;                   // the commands are kept for an HTML report, handed to `finish`
  const StandardOutput* output = nullptr;  // when `out` is standard output: a failed write stops the program
  std::ostream* out = nullptr;             // print(), and with session.trace the commands and host calls
  std::ostream* err = nullptr;             // warnings while the program runs
  // Called once the module is shut down, while the host still holds the document the program left.
  std::function<void(ProgramOutcome&, const sim::Document&, RunReport*)> finish;
};

// How a program's run ended, from the best to the worst.
enum class ProgramEnding {
  kPassed,           // ran to its end
  kSkipped,          // skip() ended it
  kAssertionFailed,  // an assert() failed
  kStoppedByLimit,   // --timeout or --memory-limit
  kError,            // syntax error, uncaught exception, unknown art, unknown command when strict
  kInterrupted,      // Ctrl-C
  kCannotRun,        // the module could not be loaded or started
};

struct ProgramOutcome {
  ProgramEnding ending = ProgramEnding::kPassed;
  // Where and why it stopped (skipped included); for kCannotRun, the reason in `message`.
  std::optional<ScriptFailure> failure;
  std::vector<std::string> shutDownWarnings;  // host resources the module did not give back
};

// Starts the module on a fresh host with the document, runs the program, and shuts the module down,
// whatever happened. Prints nothing of its own: the outcome says how it went.
ProgramOutcome RunProgram(const ProgramRun& run);

// The exit status a run that ended so has.
int ExitStatusOf(ProgramEnding ending);

// `selvane-host FILE.js`: runs the program of the options, reports its failure, saves the document
// when asked to and the program succeeded. Returns the program's exit status: a program that failed
// or was interrupted, or whose output could not be written, saves nothing.
int RunScriptProgram(const Options& options, const DocumentContent& document, StandardOutput& output);

}  // namespace cli
