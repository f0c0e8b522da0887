// What one test program did, for the console lines and the JUnit report.
#pragma once

#include <optional>
#include <string>

#include "cli/program/script_engine.h"
#include "cli/program/script_program.h"

namespace cli {

struct TestResult {
  std::string program;  // as the run names it: a path
  ProgramEnding ending = ProgramEnding::kPassed;
  std::optional<ScriptFailure> failure;  // where and why it stopped, when it did
  std::string out;                       // what it printed
  std::string err;                       // warnings while it ran and at its shut-down
  double seconds = 0;
};

}  // namespace cli
