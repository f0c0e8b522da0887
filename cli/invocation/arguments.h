// The program's command-line options.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace cli {

struct Options {
  std::optional<std::string> modulePath;    // default: the module file beside the program
  std::optional<std::string> documentPath;  // default: the built-in sample document
  std::optional<std::string> scriptPath;
  std::vector<std::string> programArguments;  // the words after `--` beyond the script: a program's `args`
  std::vector<std::string> commands;          // -c, in order, run before the script file
  std::optional<std::string> savePath;
  std::optional<std::string> picturePath;  // an SVG picture of the arts after a successful run
  std::vector<std::string> pictureArts;    // only these arts in the picture; all when empty
  std::optional<std::string> reportPath;   // an HTML page of the run's commands and edits
  std::vector<std::string> refusedSuites;
  double timeoutSeconds = 10;        // a .js program still running then is stopped
  std::size_t memoryLimitMiB = 256;  // what a .js program's engine may hold
  bool missingEntryIsError = false;  // --missing-entry error
  bool raw = false;
  bool trace = false;
  bool json = false;
  bool quiet = false;    // answers and errors only: no echoed lines, no appearance after an edit
  bool strict = false;   // an unknown command name is an error, not a warning (always so in a test run)
  bool testRun = false;  // `selvane-host test PATH...`
  std::vector<std::string> testPaths;    // programs and folders of a test run
  std::optional<std::string> junitPath;  // a test run's JUnit XML report
  bool help = false;
  bool version = false;
};

struct UsageError {
  std::string message;
};

std::variant<Options, UsageError> ParseArguments(std::span<const char* const> arguments);  // without argv[0]

std::string UsageText();

// The exit statuses as the Markdown table of docs/commands.md.
std::string ExitStatusTable();

// One line: the program's name and the release it belongs to.
std::string VersionText();

}  // namespace cli
