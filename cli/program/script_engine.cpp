#include "cli/program/script_engine.h"

#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <thread>

#include "cli/invocation/exit_status.h"
#include "cli/io/file_reading.h"
#include "cli/io/interruption.h"
#include "cli/program/newer_syntax.h"
#include "duktape.h"

namespace cli {

// The heap's own data: what its allocator has handed out, when its time is up,
// and what the program's world hangs on it.
struct ScriptEngine::Budget {
  std::size_t limit = 0;
  std::size_t used = 0;
  bool refused = false;  // an allocation was refused because of the limit
  std::chrono::steady_clock::time_point deadline;
  bool timedOut = false;     // set once anything stops the program; the engine then stops every time it asks
  bool interrupted = false;  // Ctrl-C: stops the program like the time limit, with its own message
  bool outputLost = false;   // standard output failed: nothing more the program does can be shown
  double seconds = 0;
  int lastThrowLine = 0;  // the program's line that threw last
  // The program's frames when it threw last, for a thrown value that is not an Error.
  std::vector<std::string> lastThrowFrames;
  void* user = nullptr;
};

}  // namespace cli

// Asked by the engine every few hundred thousand instructions: a clock read there costs nothing
// measurable. Once the time is up it stays up, so that no catch in the program can swallow the stop.
int selvane_script_timed_out(void* heapData) {
  auto& budget = *static_cast<cli::ScriptEngine::Budget*>(heapData);
  if (!budget.timedOut && cli::Interrupted()) budget.timedOut = budget.interrupted = true;
  if (!budget.timedOut && std::chrono::steady_clock::now() >= budget.deadline) budget.timedOut = true;
  return budget.timedOut ? 1 : 0;
}

namespace cli {
namespace {

using Budget = ScriptEngine::Budget;

Budget& BudgetOf(duk_context* ctx) {
  duk_memory_functions functions;
  duk_get_memory_functions(ctx, &functions);
  return *static_cast<Budget*>(functions.udata);
}

// Each block carries its size in front, so that reallocating and freeing keep the count exact.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::size_t SizeOf(const unsigned char* block) {
  std::size_t size = 0;
  std::memcpy(&size, block, sizeof size);
  return size;
}

void* Finish(unsigned char* block, std::size_t size) {
  std::memcpy(block, &size, sizeof size);
  return block + kHeader;
}

void* Allocate(void* data, duk_size_t size) {
  auto& budget = *static_cast<Budget*>(data);
  if (size > budget.limit - budget.used) {
    budget.refused = true;
    return nullptr;
  }
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) return nullptr;
  budget.used += size;
  return Finish(block, size);
}

void Release(void* data, void* pointer) {
  if (pointer == nullptr) return;
  auto& budget = *static_cast<Budget*>(data);
  auto* block = static_cast<unsigned char*>(pointer) - kHeader;
  budget.used -= SizeOf(block);
  std::free(block);
}

void* Reallocate(void* data, void* pointer, duk_size_t size) {
  if (pointer == nullptr) return Allocate(data, size);
  if (size == 0) {
    Release(data, pointer);
    return nullptr;
  }
  auto& budget = *static_cast<Budget*>(data);
  auto* block = static_cast<unsigned char*>(pointer) - kHeader;
  const std::size_t old = SizeOf(block);
  if (size > old && size - old > budget.limit - budget.used) {
    budget.refused = true;
    return nullptr;
  }
  auto* moved = static_cast<unsigned char*>(std::realloc(block, size + kHeader));
  if (moved == nullptr) return nullptr;
  budget.used = budget.used - old + size;
  return Finish(moved, size);
}

// Only reached on an engine fault outside any protected call, which Run never makes: there is
// no state left to shut down from, so say what happened and stop at once.
void Fatal(void*, const char* message) {
  std::cerr << "selvane-host: the script engine failed: " << (message ? message : "unknown error") << "\n";
  std::abort();
}

// Hidden on each Error when it is made: the program's frames at that moment.
constexpr const char* kFramesKey = DUK_HIDDEN_SYMBOL("selvane.frames");
// A runaway recursion is thousands of frames deep; its innermost ones tell the story.
constexpr int kMaxFrames = 12;

// The running program's functions, innermost first, one text each; the engine's and the world's
// native functions have no line and are left out. A last line counts the frames not listed.
std::vector<std::string> ProgramFrames(duk_context* ctx) {
  std::vector<std::string> frames;
  int more = 0;
  for (duk_int_t level = -1;; --level) {
    duk_inspect_callstack_entry(ctx, level);
    if (duk_is_undefined(ctx, -1)) {
      duk_pop(ctx);
      break;
    }
    duk_get_prop_string(ctx, -1, "lineNumber");
    const int line = duk_get_int_default(ctx, -1, 0);
    duk_pop(ctx);
    if (line > 0 && static_cast<int>(frames.size()) >= kMaxFrames) {
      ++more;
    } else if (line > 0) {
      duk_get_prop_string(ctx, -1, "function");
      duk_get_prop_string(ctx, -1, "name");
      const std::string name = duk_is_string(ctx, -1) ? FromEngineText(duk_get_string(ctx, -1)) : "";
      duk_get_prop_string(ctx, -2, "fileName");
      const std::string file = duk_is_string(ctx, -1) ? FromEngineText(duk_get_string(ctx, -1)) : "";
      duk_pop_3(ctx);
      const std::string place = file + ":" + std::to_string(line);
      // The program's top level is a function the engine names "global".
      frames.push_back("    at " + (name.empty() || name == "global" ? place : name + " (" + place + ")"));
    }
    duk_pop(ctx);
  }
  if (more > 0) frames.push_back("    ... " + std::to_string(more) + " more");
  return frames;
}

// ProgramFrames, or none when the engine cannot say (out of memory): never throws.
std::vector<std::string> SafeProgramFrames(duk_context* ctx) {
  std::vector<std::string> frames;
  duk_safe_call(
      ctx,
      [](duk_context* c, void* out) -> duk_ret_t {
        *static_cast<std::vector<std::string>*>(out) = ProgramFrames(c);
        return 0;
      },
      &frames, 0, 1);
  duk_pop(ctx);
  return frames;
}

// Keeps the frames as texts in a hidden array of the value on the top of the stack.
void KeepFrames(duk_context* ctx, const std::vector<std::string>& frames) {
  duk_push_array(ctx);
  duk_uarridx_t index = 0;
  for (const std::string& frame : frames) {
    const std::string text = ToEngineText(frame);
    duk_push_lstring(ctx, text.data(), text.size());
    duk_put_prop_index(ctx, -2, index++);
  }
  duk_put_prop_string(ctx, -2, kFramesKey);
}

// Called by the engine with every value about to be thrown: remembers the program's line, which
// is all there is to report for a thrown value that is not an Error, and then its frames too.
duk_ret_t RememberThrowLine(duk_context* ctx) {
  Budget& budget = BudgetOf(ctx);
  if (const int line = ScriptEngine::CallerLine(ctx); line > 0) budget.lastThrowLine = line;
  if (!duk_is_error(ctx, 0)) budget.lastThrowFrames = SafeProgramFrames(ctx);
  return 1;  // the value goes on unchanged
}

// Called by the engine with every Error it makes: an Error's frames are those where it was made, as
// its line is. Nothing here may throw, or the engine would report that instead of the program's error.
duk_ret_t RememberFrames(duk_context* ctx) {
  if (duk_is_object(ctx, 0) && !duk_has_prop_string(ctx, 0, kFramesKey)) {
    duk_dup(ctx, 0);
    duk_safe_call(
        ctx,
        [](duk_context* c, void*) -> duk_ret_t {
          const std::vector<std::string> frames = ProgramFrames(c);
          KeepFrames(c, frames);
          return 0;
        },
        nullptr, 1, 1);
    duk_pop(ctx);
  }
  duk_set_top(ctx, 1);
  return 1;
}

std::string SafeString(duk_context* ctx, duk_idx_t index) {
  duk_size_t length = 0;
  duk_dup(ctx, index);
  const char* text = duk_safe_to_lstring(ctx, -1, &length);
  std::string result = FromEngineText(std::string_view(text, length));
  duk_pop(ctx);
  return result;
}

// Pushes object[key], or undefined when reading it throws: the program may have put a getter there,
// and nothing may escape once the program has ended.
void SafeProperty(duk_context* ctx, duk_idx_t object, const char* key) {
  duk_dup(ctx, object);
  const duk_int_t status = duk_safe_call(
      ctx,
      [](duk_context* c, void* name) -> duk_ret_t {
        duk_get_prop_string(c, -1, static_cast<const char*>(name));
        return 1;
      },
      const_cast<char*>(key), 1, 1);
  if (status != DUK_EXEC_SUCCESS) {
    duk_pop(ctx);
    duk_push_undefined(ctx);
  }
}

// The frames KeepFrames hid in the value on the top of the stack; none for a value without them.
// Read in a protected call: the program has ended, and nothing may escape now.
std::vector<std::string> KeptFrames(duk_context* ctx) {
  std::vector<std::string> frames;
  duk_dup_top(ctx);
  duk_safe_call(
      ctx,
      [](duk_context* c, void* out) -> duk_ret_t {
        auto& frames = *static_cast<std::vector<std::string>*>(out);
        if (!duk_is_object(c, -1)) return 0;
        duk_get_prop_string(c, -1, kFramesKey);
        if (!duk_is_array(c, -1)) return 0;
        const auto count = static_cast<duk_uarridx_t>(duk_get_length(c, -1));
        for (duk_uarridx_t i = 0; i < count; ++i) {
          duk_get_prop_index(c, -1, i);
          if (duk_is_string(c, -1)) frames.push_back(FromEngineText(duk_get_string(c, -1)));
          duk_pop(c);
        }
        return 0;
      },
      &frames, 1, 1);
  duk_pop(ctx);
  return frames;
}

// The engine appends " (line N)" to a syntax error's message; the line is reported in front.
int TakeLineSuffix(std::string& message) {
  const std::size_t open = message.rfind(" (line ");
  if (open == std::string::npos || message.back() != ')') return 0;
  const int line = std::atoi(message.c_str() + open + 7);
  message.resize(open);
  return line;
}

// Marks the error skip() throws; the program cannot name a hidden key.
#define SELVANE_SKIP_MARK DUK_HIDDEN_SYMBOL("selvane.skip")

// Whether the value on top of the stack is an Error whose `name` reads `name`.
bool ErrorNamed(duk_context* ctx, const char* name) {
  SafeProperty(ctx, -1, "name");
  const bool named = duk_is_string(ctx, -1) && std::strcmp(duk_get_string(ctx, -1), name) == 0;
  duk_pop(ctx);
  return named;
}

std::string SecondsText(double seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

// Watches the program from a thread of its own. Once the time is up or Ctrl-C was pressed, it asks the
// engine to check at its very next instruction, again every few milliseconds: a program that spends long
// in one call between two of the engine's own checks (a large JSON.stringify in a loop, say) is stopped
// within milliseconds all the same. Some built-in functions loop without ever returning to the bytecode
// (searching an array of two billion empty places): past the deadline and a grace period the watchdog
// ends the process with a clear error; the module cannot be shut down then, as the program's thread is
// stuck inside the engine. A program that stops in time never hears from it.
class ScriptEngine::Watchdog {
 public:
  static constexpr std::chrono::seconds kGrace{1};
  static constexpr std::chrono::milliseconds kPoll{5};

  Watchdog(duk_context* ctx, std::chrono::steady_clock::time_point deadline, std::string message)
      : thread_([this, ctx, deadline, message = std::move(message)] {
          const bool bounded = deadline != std::chrono::steady_clock::time_point::max();
          std::unique_lock lock(mutex_);
          while (!condition_.wait_for(lock, kPoll, [this] { return done_; })) {
            const auto now = std::chrono::steady_clock::now();
            if (nudging_ && ((bounded && now >= deadline) || Interrupted())) selvane_check_soon(ctx);
            if (!bounded || now < deadline + kGrace) continue;
            std::cout.flush();
            std::fputs(message.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(exit_status::kStoppedByLimit);
          }
        }) {}

  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    condition_.notify_one();
    thread_.join();
  }

  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // Before the heap is destroyed: the engine's threads are about to go, so they are not touched again.
  void StopNudging() {
    const std::lock_guard lock(mutex_);
    nudging_ = false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable condition_;
  bool done_ = false;
  bool nudging_ = true;
  std::thread thread_;  // last: it starts once the members it uses are there
};

std::string ToEngineText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const auto continues = [&](std::size_t at) {
      return at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80;
    };
    if (lead < 0xF0 || lead > 0xF4 || !continues(i + 1) || !continues(i + 2) || !continues(i + 3)) {
      text += utf8[i];
      continue;
    }
    const uint32_t code = ((lead & 0x07u) << 18) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 12) |
                          ((static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(utf8[i + 3]) & 0x3Fu);
    if (code < 0x10000 || code > 0x10FFFF) {
      text += utf8[i];
      continue;
    }
    for (const uint32_t half : {0xD800 + ((code - 0x10000) >> 10), 0xDC00 + ((code - 0x10000) & 0x3FF)}) {
      text += static_cast<char>(0xE0 | (half >> 12));
      text += static_cast<char>(0x80 | ((half >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (half & 0x3F));
    }
    i += 3;
  }
  return text;
}

std::string FromEngineText(std::string_view engine) {
  // The unit a three-byte sequence at `at` encodes when it is a surrogate half of the given kind.
  const auto half = [&](std::size_t at, uint32_t first) -> uint32_t {
    if (at + 2 >= engine.size() || static_cast<unsigned char>(engine[at]) != 0xED) return 0;
    const auto second = static_cast<unsigned char>(engine[at + 1]);
    const auto third = static_cast<unsigned char>(engine[at + 2]);
    if ((second & 0xF0) != (first == 0xD800 ? 0xA0 : 0xB0) || (third & 0xC0) != 0x80) return 0;
    return 0xD000 | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
  };
  std::string text;
  text.reserve(engine.size());
  for (std::size_t i = 0; i < engine.size(); ++i) {
    const uint32_t high = half(i, 0xD800);
    const uint32_t low = high != 0 ? half(i + 3, 0xDC00) : 0;
    if (low == 0) {
      text += engine[i];
      continue;
    }
    const uint32_t code = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
    i += 5;
  }
  return text;
}

// One line on standard error whatever the program threw: a message of a megabyte, with line breaks or
// with halves of characters, is cut and escaped.
std::string ScriptFailure::Text() const {
  return file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + Excerpt(message, 240);
}

std::string ScriptFailure::Report() const {
  std::string report = Text() + "\n";
  // A frame names a function of the program, whose name may be of any length or hold any text.
  for (const std::string& frame : frames) report += Excerpt(frame, 240) + "\n";
  return report;
}

ScriptEngine::ScriptEngine(const ScriptLimits& limits) : budget_(std::make_unique<Budget>()) {
  budget_->limit = limits.bytes;
  budget_->seconds = limits.seconds;
  // The deadline is set when the program starts; until then, creating the heap may not time out.
  budget_->deadline = std::chrono::steady_clock::time_point::max();
  ctx_ = duk_create_heap(Allocate, Reallocate, Release, budget_.get(), Fatal);
}

ScriptEngine::~ScriptEngine() {
  if (ctx_ != nullptr) duk_destroy_heap(ctx_);
  watchdog_.reset();
}

void ScriptEngine::ThrowSkip(duk_context* ctx, const std::string& reason) {
  duk_push_error_object(ctx, DUK_ERR_ERROR, "%s", ToEngineText(reason).c_str());
  duk_push_string(ctx, "Skipped");
  duk_put_prop_string(ctx, -2, "name");
  duk_push_true(ctx);
  duk_put_prop_string(ctx, -2, SELVANE_SKIP_MARK);
  duk_throw(ctx);
  __builtin_unreachable();
}

void* ScriptEngine::UserData(duk_context* ctx) { return BudgetOf(ctx).user; }

void ScriptEngine::SetUserData(void* data) { budget_->user = data; }

ScriptEngine::Held::Held(duk_context* ctx, std::size_t bytes) : budget_(BudgetOf(ctx)), bytes_(bytes) {
  if (bytes > budget_.limit - budget_.used) {
    budget_.refused = true;
    duk_error(ctx, DUK_ERR_RANGE_ERROR, "alloc failed");
  }
  budget_.used += bytes;
}

ScriptEngine::Held::~Held() { budget_.used -= bytes_; }

void ScriptEngine::CheckStop(duk_context* ctx) {
  if (selvane_script_timed_out(&BudgetOf(ctx)) != 0) duk_error(ctx, DUK_ERR_RANGE_ERROR, "stopped");
}

void ScriptEngine::StopForLostOutput(duk_context* ctx) {
  Budget& budget = BudgetOf(ctx);
  budget.timedOut = budget.outputLost = true;
  duk_error(ctx, DUK_ERR_ERROR, "the output could not be written");
  __builtin_unreachable();  // the engine throws a C++ exception; its header does not say so
}

int ScriptEngine::CallerLine(duk_context* ctx) {
  // Entry -1 is the running native function; the nearest program function below it made the call.
  for (duk_int_t level = -2;; --level) {
    duk_inspect_callstack_entry(ctx, level);
    if (duk_is_undefined(ctx, -1)) {
      duk_pop(ctx);
      return 0;
    }
    duk_get_prop_string(ctx, -1, "lineNumber");
    const int line = duk_get_int_default(ctx, -1, 0);
    duk_pop_2(ctx);
    if (line > 0) return line;
  }
}

std::optional<ScriptFailure> ScriptEngine::Run(const std::string& source, const std::string& file,
                                               const Setup& setup) {
  if (ctx_ == nullptr) return ScriptFailure{file, 0, "the script engine could not start"};

  // The throw hook cannot be replaced by the program: failure lines depend on it.
  duk_get_global_string(ctx_, "Duktape");
  duk_push_string(ctx_, "errThrow");
  duk_push_c_function(ctx_, RememberThrowLine, 1);
  duk_def_prop(ctx_, -3,
               DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE | DUK_DEFPROP_CLEAR_CONFIGURABLE);
  duk_push_string(ctx_, "errCreate");
  duk_push_c_function(ctx_, RememberFrames, 1);
  duk_def_prop(ctx_, -3,
               DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE | DUK_DEFPROP_CLEAR_CONFIGURABLE);
  duk_pop(ctx_);

  const auto seconds = std::chrono::duration<double>(budget_->seconds);
  budget_->deadline = seconds < std::chrono::hours(24 * 365)
                          ? std::chrono::steady_clock::now() +
                                std::chrono::duration_cast<std::chrono::steady_clock::duration>(seconds)
                          : std::chrono::steady_clock::time_point::max();

  // Setup, compiling and running all happen inside one protected call, so that no error of the
  // engine (even running out of memory while setting up) escapes unreported.
  struct Job {
    const std::string* source;
    const std::string* file;
    const Setup* setup;
  } job{&source, &file, &setup};
  watchdog_ = std::make_unique<Watchdog>(
      ctx_, budget_->deadline,
      ScriptFailure{file, 0,
                    "stopped: the script was still running after " + SecondsText(budget_->seconds) +
                        " s (--timeout), stuck in a built-in function; the module was not shut down"}
              .Text() +
          "\n");
  const duk_int_t status = duk_safe_call(
      ctx_,
      [](duk_context* ctx, void* data) -> duk_ret_t {
        const Job& job = *static_cast<Job*>(data);
        (*job.setup)(ctx);
        duk_push_lstring(ctx, job.file->data(), job.file->size());
        duk_compile_lstring_filename(ctx, 0, job.source->data(), job.source->size());
        duk_call(ctx, 0);
        return 0;
      },
      &job, 0, 1);
  std::optional<ScriptFailure> failure;
  if (status != DUK_EXEC_SUCCESS) failure = Describe(source, file);
  // Destroying the heap runs the finalizers the program left behind, under the same clock: one that
  // is still running at the deadline is stopped there, and the run is then no success.
  watchdog_->StopNudging();
  duk_destroy_heap(ctx_);
  ctx_ = nullptr;
  if (!failure && budget_->timedOut) {
    failure = ScriptFailure{file, 0, StopMessage()};
    failure->outputLost = budget_->outputLost;
    failure->kind = StopKind();
  }
  return failure;
}

FailureKind ScriptEngine::StopKind() const {
  if (budget_->outputLost) return FailureKind::kError;
  return budget_->interrupted ? FailureKind::kInterrupted : FailureKind::kTimeout;
}

std::string ScriptEngine::StopMessage() const {
  if (budget_->outputLost) return "the output could not be written";
  if (budget_->interrupted) return "interrupted";
  return "stopped: the script was still running after " + SecondsText(budget_->seconds) + " s (--timeout)";
}

ScriptFailure ScriptEngine::Describe(const std::string& source, const std::string& file) {
  ScriptFailure failure{file, budget_->lastThrowLine, ""};
  const bool isError = duk_is_error(ctx_, -1);
  if (isError) {
    // An Error made in the program carries its own line; one made by the engine or by a native
    // function of the world names a source file of selvane-host instead, and the throw line counts.
    SafeProperty(ctx_, -1, "fileName");
    const bool fromProgram = duk_is_string(ctx_, -1) && file == duk_get_string(ctx_, -1);
    duk_pop(ctx_);
    SafeProperty(ctx_, -1, "lineNumber");
    if (fromProgram && duk_get_int_default(ctx_, -1, 0) > 0) failure.line = duk_get_int(ctx_, -1);
    duk_pop(ctx_);
    failure.frames = KeptFrames(ctx_);
  } else {
    failure.frames = budget_->lastThrowFrames;
  }
  // One frame is the program's top level, which the line already names.
  if (failure.frames.size() < 2) failure.frames.clear();
  if (budget_->timedOut) {
    failure.message = StopMessage();
    failure.outputLost = budget_->outputLost;
    failure.kind = StopKind();
  } else if (budget_->refused && isError && SafeString(ctx_, -1).find("alloc failed") != std::string::npos) {
    failure.message = "out of memory: the script needed more than " + std::to_string(budget_->limit >> 20) +
                      " MiB (--memory-limit)";
    failure.kind = FailureKind::kMemory;
  } else if (isError && [&] {
               SafeProperty(ctx_, -1, SELVANE_SKIP_MARK);
               const bool marked = duk_get_boolean_default(ctx_, -1, false);
               duk_pop(ctx_);
               return marked;
             }()) {
    SafeProperty(ctx_, -1, "message");
    failure.message = SafeString(ctx_, -1);
    duk_pop(ctx_);
    failure.kind = FailureKind::kSkip;
  } else {
    if (isError && ErrorNamed(ctx_, "AssertionError")) failure.kind = FailureKind::kAssertion;
    failure.message = SafeString(ctx_, -1);
    if (duk_get_error_code(ctx_, -1) == DUK_ERR_SYNTAX_ERROR) {
      if (const int line = TakeLineSuffix(failure.message); line > 0) failure.line = line;
      if (const std::string newer = NewerSyntaxNear(source, failure.line); !newer.empty()) {
        failure.message += "; the program uses " + newer +
                           ", which is newer JavaScript than the engine runs (ECMAScript 5.1): write it in "
                           "TypeScript and compile it with tsc (docs/scripting.md, \"The typed route\")";
      }
    }
    if (!isError) failure.message = "uncaught exception: " + failure.message;
  }
  return failure;
}

}  // namespace cli
