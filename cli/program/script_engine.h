// The JavaScript engine that runs a .js program: one heap with a memory budget and
// a deadline, and a clear one-line account of how a program failed.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct duk_hthread;

namespace cli {

struct ScriptLimits {
  double seconds = 10;            // a program still running then is stopped
  std::size_t bytes = 256 << 20;  // what the engine may hold at once
};

// How a program stopped early.
enum class FailureKind {
  kError,        // a syntax error, an uncaught exception (unknown art included)
  kAssertion,    // an uncaught AssertionError: assert() failed
  kSkip,         // skip() ended it: not a failure
  kTimeout,      // still running at the deadline
  kMemory,       // needed more than the memory limit
  kInterrupted,  // Ctrl-C
};

// Where a program stopped and why, for `FILE:LINE: message`.
struct ScriptFailure {
  std::string file;
  int line = 0;  // 0 when no line is known
  std::string message;
  FailureKind kind = FailureKind::kError;
  bool outputLost = false;  // stopped because standard output could not be written: reported as such
  // The program's functions that were running, innermost first ("    at check (FILE:LINE)"); empty
  // when the error came from the program's top level, where the line says it all.
  std::vector<std::string> frames{};
  std::string Text() const;    // the one line
  std::string Report() const;  // the line, then the frames, each line ending in "\n"
};

// The engine keeps strings as JavaScript sees them, in UTF-16 units: a character beyond U+FFFF is a
// surrogate pair, each half written as its own three-byte sequence. The host and the terminal speak
// UTF-8. These convert between the two, so that "🎨" in a program is the "🎨" in a document.
std::string ToEngineText(std::string_view utf8);
std::string FromEngineText(std::string_view engine);  // a lone surrogate half is kept as it is

class ScriptEngine {
 public:
  // Set up the program's globals on the fresh heap; may use any engine call.
  using Setup = std::function<void(duk_hthread*)>;

  explicit ScriptEngine(const ScriptLimits& limits);
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  // Compiles and runs the program; the clock starts here. `file` names it in errors. The heap is
  // destroyed before it returns, so finalizers still running are held to the same limits.
  std::optional<ScriptFailure> Run(const std::string& source, const std::string& file, const Setup& setup);

  // What a native function of the program's world reaches through the engine's context.
  static void* UserData(duk_hthread* ctx);
  void SetUserData(void* data);

  // The program's line that called the running native function (0 when unknown).
  static int CallerLine(duk_hthread* ctx);

  // Ends the program as skipped, with `reason` as its message. A catch in the program can stop it,
  // as it can any error; uncaught, the run reports FailureKind::kSkip.
  [[noreturn]] static void ThrowSkip(duk_hthread* ctx, const std::string& reason);
  // The engine looks at the clock every few hundred thousand instructions, but one call into the
  // program's world may take as long as millions of them: the world's functions call this on entry
  // and inside their long loops. Throws, for good, once the time is up or Ctrl-C was pressed.
  static void CheckStop(duk_hthread* ctx);
  // Ends the program at once because its output can no longer be written.
  [[noreturn]] static void StopForLostOutput(duk_hthread* ctx);

  struct Budget;

  // Counts what the world holds for the program outside the engine (the copy of a large argument on its
  // way to the host) against the memory limit while it lives; throws as an engine allocation over the
  // limit does when it does not fit.
  class Held {
   public:
    Held(duk_hthread* ctx, std::size_t bytes);
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

   private:
    Budget& budget_;
    std::size_t bytes_;
  };

 private:
  class Watchdog;
  ScriptFailure Describe(const std::string& source, const std::string& file);
  std::string StopMessage() const;
  FailureKind StopKind() const;  // what stopped a program that ran past its deadline or lost its output

  std::unique_ptr<Budget> budget_;
  duk_hthread* ctx_ = nullptr;
  // Kept until the heap is gone: destroying it runs the program's finalizers.
  std::unique_ptr<Watchdog> watchdog_;
};

}  // namespace cli
