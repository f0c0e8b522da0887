#include "cli/runner/test_runner.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "cli/documents/document_loading.h"
#include "cli/documents/document_saving.h"
#include "cli/invocation/exit_status.h"
#include "cli/io/file_reading.h"
#include "cli/io/interruption.h"
#include "cli/program/program_thread.h"
#include "cli/program/script_program.h"
#include "cli/runner/captured_output.h"
#include "cli/runner/junit_report.h"
#include "cli/runner/test_discovery.h"
#include "cli/runner/test_result.h"

namespace cli {
namespace {

using namespace exit_status;
using Clock = std::chrono::steady_clock;

// Lines of a failed program's output shown under its FAIL line; the JUnit report keeps more.
constexpr std::size_t kShownLines = 10;

// From the mildest to the worst: the run's status is that of its worst program.
constexpr int kSeverity[] = {kDone, kAssertionFailed, kStoppedByLimit, kFailed, kCannotRun, kInterrupted};

int Severity(int status) {
  const auto* at = std::find(std::begin(kSeverity), std::end(kSeverity), status);
  return static_cast<int>(at - std::begin(kSeverity));
}

// The document a program runs on: its own when there is one beside it (read for it alone, as no other
// program has its name), else the run's.
class Documents {
 public:
  explicit Documents(const DocumentContent& fallback) : fallback_(fallback) {}

  // Null with `error` set when the program's own document cannot be used.
  const DocumentContent* For(const std::string& program, std::string& error) {
    const std::string path = OwnDocumentPath(program);
    std::error_code missing;
    if (!std::filesystem::exists(
            std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size())),
            missing)) {
      return &fallback_;
    }
    own_ = LoadDocumentFile(path);
    if (const auto* bad = std::get_if<DocumentError>(&own_)) {
      error = bad->message;
      return nullptr;
    }
    return &std::get<DocumentContent>(own_);
  }

 private:
  const DocumentContent& fallback_;
  LoadedDocument own_;  // the last program's own document
};

TestResult RunOne(const std::string& program, const Options& options, Documents& documents) {
  const Clock::time_point start = Clock::now();
  TestResult result;
  result.program = program;
  // The program's world reads the options of the run as if this program were its script.
  Options programOptions = options;
  programOptions.scriptPath = program;
  ProgramRun run;
  run.options = &programOptions;
  run.path = program;
  std::string error = ReadProgram(program, run.source);
  run.document = error.empty() ? documents.For(program, error) : nullptr;
  if (!error.empty()) {
    result.ending = ProgramEnding::kCannotRun;
    result.failure = ScriptFailure{program, 0, error};
    return result;
  }
  run.session = {options.modulePath.value_or(sim::DefaultModulePath()), options.refusedSuites, options.trace,
                 options.missingEntryIsError ? sim::MissingEntryAnswer::kErrorCode
                                             : sim::MissingEntryAnswer::kNullHandle};
  run.limits = {.seconds = options.timeoutSeconds, .bytes = options.memoryLimitMiB << 20};
  run.strict = true;  // a misspelt command must fail the suite, not pass it with a warning
  run.onProgramStack = true;
  run.raw = options.raw;
  CaptureStream out;
  CaptureStream err;
  run.out = &out;
  run.err = &err;
  ProgramOutcome outcome = RunProgram(run);
  for (const std::string& warning : outcome.shutDownWarnings)
    err << "selvane-host: warning: " << warning << "\n";
  result.ending = outcome.ending;
  result.failure = std::move(outcome.failure);
  result.out = out.Text();
  result.err = err.Text();
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

// The first lines of a failed program's output, indented under its FAIL line.
void ShowOutput(const std::string& text, std::ostream& console) {
  std::istringstream lines(text);
  std::string line;
  std::size_t shown = 0;
  std::size_t total = 0;
  while (std::getline(lines, line)) {
    if (++total <= kShownLines) {
      console << "    " << line << "\n";
      ++shown;
    }
  }
  if (total > shown) console << "    [" << total - shown << " more lines in the program's output]\n";
}

void Report(const TestResult& result, std::ostream& console) {
  if (result.ending == ProgramEnding::kPassed) {
    console << "PASS " << result.program << "\n";
    return;
  }
  if (result.ending == ProgramEnding::kSkipped) {
    console << "SKIP " << result.failure->Text() << "\n";
    return;
  }
  console << "FAIL " << result.failure->Report();
  ShowOutput(result.out, console);
  ShowOutput(result.err, console);
}

}  // namespace

int RunTests(const Options& options, const DocumentContent& document, StandardOutput& output) {
  std::vector<std::string> programs;
  if (const std::string error = FindTestPrograms(options.testPaths, programs); !error.empty()) {
    std::cerr << "selvane-host: " << error << "\n";
    return kCannotRun;
  }
  CatchInterrupts();
  const Clock::time_point start = Clock::now();
  Documents documents(document);
  std::vector<TestResult> results;
  int status = kDone;
  int passed = 0;
  int skipped = 0;
  // Every program runs on the one thread with a program's stack: a thread started and joined for each
  // would cost a suite of small programs more than the programs themselves.
  const std::string threadError = RunOnOwnStack(kProgramStackBytes, [&] {
    for (const std::string& program : programs) {
      results.push_back(RunOne(program, options, documents));
      TestResult& result = results.back();
      Report(result, std::cout);
      // Progress shows as it goes, in a CI log too.
      output.Flush();
      // Only the report needs the output of every program.
      if (!options.junitPath) {
        result.out = {};
        result.err = {};
      }
      passed += result.ending == ProgramEnding::kPassed;
      skipped += result.ending == ProgramEnding::kSkipped;
      const int programStatus = ExitStatusOf(result.ending);
      if (Severity(programStatus) > Severity(status)) status = programStatus;
      if (Interrupted() || output.buffer().error() != 0) break;
    }
  });
  if (!threadError.empty()) {
    std::cerr << "selvane-host: cannot start the programs: " << threadError << "\n";
    return kCannotRun;
  }
  if (Interrupted()) status = kInterrupted;
  const auto failed = static_cast<int>(results.size()) - passed - skipped;
  std::cout << passed << " passed, " << failed << " failed";
  if (skipped > 0) std::cout << ", " << skipped << " skipped";
  std::cout << "\n";
  if (!output.Flush()) {
    if (output.buffer().ReaderGone()) return kReaderGone;
    std::cerr << "selvane-host: cannot write the output: " << SystemReason(output.buffer().error()) << "\n";
    status = kOutputLost;
  }
  if (status == kInterrupted) std::cerr << "selvane-host: interrupted\n";
  if (options.junitPath) {
    // Failed programs are what the report is for; a run that did not finish leaves none behind.
    if (status == kInterrupted || status == kOutputLost) {
      std::cerr << "selvane-host: " << *options.junitPath << " not written: " << What(status) << "\n";
    } else if (const std::string error = ReplaceFile(
                   *options.junitPath,
                   JUnitReport(results, std::chrono::duration<double>(Clock::now() - start).count()));
               !error.empty()) {
      std::cerr << "selvane-host: " << error << "\n";
      return kCannotRun;
    }
  }
  return status;
}

}  // namespace cli
