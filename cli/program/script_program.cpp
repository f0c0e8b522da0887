#include "cli/program/script_program.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <set>
#include <unordered_map>

#include "cli/commands/command_table.h"
#include "cli/documents/document_saving.h"
#include "cli/invocation/exit_status.h"
#include "cli/io/file_reading.h"
#include "cli/io/interruption.h"
#include "cli/pictures/picture_files.h"
#include "cli/pictures/run_report.h"
#include "cli/program/program_thread.h"
#include "cli/program/script_engine.h"
#include "cli/session/command_runner.h"
#include "cli/session/host_session.h"
#include "duktape.h"

namespace cli {
namespace {

using namespace exit_status;

// A program is text a person wrote; far larger is a mistake, and reading it whole must stay bounded.
constexpr std::size_t kMaxProgramBytes = std::size_t{16} << 20;
constexpr int32_t kFullySelected = 8;

// Keys the program cannot reach: hidden symbols of the engine.
#define SELVANE_HIDDEN(name) DUK_HIDDEN_SYMBOL("selvane." name)
constexpr const char* kArtName = SELVANE_HIDDEN("artName");        // on each art object
constexpr const char* kArtHandle = SELVANE_HIDDEN("artHandle");    // on each: its art's handle in
constexpr const char* kArtHost = SELVANE_HIDDEN("artHost");        // the host of this World::hostNumber
constexpr const char* kArtCache = SELVANE_HIDDEN("arts");          // stash: name -> art object
constexpr const char* kArtPrototype = SELVANE_HIDDEN("artProto");  // stash: what art objects share

// Passes every printer call on when tracing, and keeps the answer of the last command for send().
class AnswerPrinter final : public Printer {
 public:
  explicit AnswerPrinter(Printer* shown) : shown_(shown) {}

  const std::string& answer() const { return answer_; }
  HostError code() const { return code_; }

  void StepBegins(std::string_view step) override {
    if (shown_) shown_->StepBegins(step);
  }
  void StepEnds(std::string_view step, HostError code) override {
    if (shown_) shown_->StepEnds(step, code);
  }
  void HostCall(const sim::HostCall& call) override {
    if (shown_) shown_->HostCall(call);
  }
  void CommandBegins(const CommandLine& line) override {
    if (shown_) shown_->CommandBegins(line);
  }
  void Command(const CommandOutcome& outcome) override {
    answer_ = outcome.answer;
    code_ = outcome.code;
    if (shown_) shown_->Command(outcome);
  }
  // send() refuses the program's own commands, so these are never reached from a script.
  void About(const std::vector<std::string>&, HostError) override {}
  void List(const sim::Document&) override {}
  void Show(const std::string&, const sim::StyleValue&) override {}
  void Help() override {}

 private:
  Printer* shown_;  // may be null
  std::string answer_;
  HostError code_ = 0;
};

// What the program's globals work on.
struct World {
  const Options& options;
  const DocumentContent& loaded;  // what document.reset() puts back
  HostSession& session;
  AnswerPrinter& printer;
  RunReport* report;             // null without --report; it reads the running host's document
  std::ostream& out;             // print(), console.log()
  std::ostream& err;             // console.error(), warnings
  const StandardOutput* output;  // null when `out` is not standard output
  bool strict;                   // an unknown command name is an error
  CommandRunner::Warn warn;
  std::unique_ptr<CommandRunner> runner{};  // made again with each host
  bool moduleLost = false;                  // a reset could not start the module again
  // Art objects by the running host's handles, so that reading an art costs no search by name. The
  // objects live on in the engine's stash, by name; a reset empties this and counts a new host.
  std::unordered_map<ArtHandle, void*> artObjects{};
  double hostNumber = 0;
  duk_context* sending = nullptr;  // inside send(): where the program's line of a warning is found

  void StartRunner() {
    runner = std::make_unique<CommandRunner>(session.host(), printer, warn);
    runner->SetStrict(strict);
  }
};

// Every function of the world comes through here, so the time limit and Ctrl-C are seen between any
// two of its calls and between the arts of a long list, however long each takes.
World& WorldOf(duk_context* ctx) {
  ScriptEngine::CheckStop(ctx);
  return *static_cast<World*>(ScriptEngine::UserData(ctx));
}
sim::Document& DocumentOf(duk_context* ctx) { return WorldOf(ctx).session.host().document(); }

std::string StringArgument(duk_context* ctx, duk_idx_t index) {
  duk_size_t length = 0;
  const char* text = duk_to_lstring(ctx, index, &length);
  return FromEngineText(std::string_view(text, length));
}

void PushString(duk_context* ctx, const std::string& text) {
  const std::string engine = ToEngineText(text);
  duk_push_lstring(ctx, engine.data(), engine.size());
}

[[noreturn]] void Throw(duk_context* ctx, duk_errcode_t code, const std::string& message) {
  duk_push_error_object(ctx, code, "%s", ToEngineText(message).c_str());
  duk_throw(ctx);
  __builtin_unreachable();  // the engine throws a C++ exception; its header does not say so
}

// A text handed on to the host as a C string: a NUL inside would cut it there, and the host would act
// on less than the program named, so it is refused as a command line refuses it.
std::string HostText(duk_context* ctx, duk_idx_t index, const char* what) {
  std::string text = StringArgument(ctx, index);
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
    Throw(ctx, DUK_ERR_ERROR,
          std::string(what) + " contains a NUL character (\\u0000) at position " + std::to_string(nul + 1));
  }
  return text;
}

std::string Quote(std::string_view text) { return "'" + Excerpt(text) + "'"; }

// ---- art objects: one per art, the same object each time, holding its name and, for the host of
// the moment, its handle.

// Notes the art's handle of the running host on the art object on the top of the stack.
void Remember(duk_context* ctx, ArtHandle art) {
  World& world = WorldOf(ctx);
  duk_push_pointer(ctx, art);
  duk_put_prop_string(ctx, -2, kArtHandle);
  duk_push_number(ctx, world.hostNumber);
  duk_put_prop_string(ctx, -2, kArtHost);
  world.artObjects[art] = duk_get_heapptr(ctx, -1);
}

void PushArt(duk_context* ctx, ArtHandle art) {
  if (art == nullptr) {
    duk_push_null(ctx);
    return;
  }
  if (const auto found = WorldOf(ctx).artObjects.find(art); found != WorldOf(ctx).artObjects.end()) {
    duk_push_heapptr(ctx, found->second);
    return;
  }
  const std::string name = DocumentOf(ctx).NameOf(art);
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, kArtCache);
  if (duk_get_prop_lstring(ctx, -1, name.data(), name.size())) {
    duk_replace(ctx, -3);
    duk_pop(ctx);
    Remember(ctx, art);
    return;
  }
  duk_pop(ctx);
  duk_push_object(ctx);
  duk_get_prop_string(ctx, -3, kArtPrototype);
  duk_set_prototype(ctx, -2);
  PushString(ctx, name);
  duk_put_prop_string(ctx, -2, kArtName);
  duk_push_string(ctx, "name");
  PushString(ctx, name);
  duk_def_prop(ctx, -3,
               DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_SET_ENUMERABLE | DUK_DEFPROP_CLEAR_WRITABLE |
                   DUK_DEFPROP_CLEAR_CONFIGURABLE);
  duk_dup(ctx, -1);
  duk_put_prop_lstring(ctx, -3, name.data(), name.size());
  duk_replace(ctx, -3);
  duk_pop(ctx);
  Remember(ctx, art);
}

void PushArtList(duk_context* ctx, const std::vector<ArtHandle>& arts) {
  duk_push_array(ctx);
  duk_uarridx_t index = 0;
  for (ArtHandle art : arts) {
    PushArt(ctx, art);
    duk_put_prop_index(ctx, -2, index++);
  }
}

ArtHandle FindNamed(duk_context* ctx, const std::string& name) {
  const ArtHandle art = DocumentOf(ctx).FindArt(name);
  if (art == nullptr) {
    const std::string suggestion = ArtSuggestion(DocumentOf(ctx), name);
    Throw(ctx, DUK_ERR_ERROR, "unknown art " + Quote(name) + (suggestion.empty() ? "" : "; " + suggestion));
  }
  return art;
}

// The art behind a value: an art object or an art's name; null for null when allowed.
ArtHandle ArtArgument(duk_context* ctx, duk_idx_t index, const char* function, bool nullAllowed) {
  index = duk_normalize_index(ctx, index);
  if (nullAllowed && duk_is_null(ctx, index)) return nullptr;
  if (duk_is_string(ctx, index)) return FindNamed(ctx, HostText(ctx, index, "the art's name"));
  if (duk_is_object(ctx, index)) {
    // Known to the running host: its handle. Made before a reset: found again by its name.
    duk_get_prop_string(ctx, index, kArtHost);
    const bool current = duk_is_number(ctx, -1) && duk_get_number(ctx, -1) == WorldOf(ctx).hostNumber;
    duk_pop(ctx);
    if (current) {
      duk_get_prop_string(ctx, index, kArtHandle);
      const auto art = static_cast<ArtHandle>(duk_get_pointer(ctx, -1));
      duk_pop(ctx);
      return art;
    }
    const bool isArt = duk_get_prop_string(ctx, index, kArtName);
    const std::string name = isArt ? StringArgument(ctx, -1) : std::string();
    duk_pop(ctx);
    if (isArt) {
      const ArtHandle art = FindNamed(ctx, name);
      duk_dup(ctx, index);
      Remember(ctx, art);
      duk_pop(ctx);
      return art;
    }
  }
  Throw(ctx, DUK_ERR_TYPE_ERROR,
        std::string(function) + ": expected an art, an art's name" + (nullAllowed ? " or null" : ""));
}

ArtHandle ThisArt(duk_context* ctx) {
  duk_push_this(ctx);
  const duk_idx_t self = duk_get_top_index(ctx);
  if (!duk_is_object(ctx, self) || !duk_has_prop_string(ctx, self, kArtName)) {
    Throw(ctx, DUK_ERR_TYPE_ERROR, "not an art object");
  }
  const ArtHandle art = ArtArgument(ctx, self, "art", false);
  duk_pop(ctx);
  return art;
}

const sim::ArtDescription& DescriptionOfThisArt(duk_context* ctx) {
  return DocumentOf(ctx).DescriptionOf(ThisArt(ctx));
}

duk_ret_t ArtType(duk_context* ctx) {
  duk_push_int(ctx, DescriptionOfThisArt(ctx).type);
  return 1;
}

duk_ret_t ArtParent(duk_context* ctx) {
  PushArt(ctx, DescriptionOfThisArt(ctx).parent);
  return 1;
}

duk_ret_t ArtChildren(duk_context* ctx) {
  PushArtList(ctx, DocumentOf(ctx).ChildrenOf(ThisArt(ctx)));
  return 1;
}

duk_ret_t ArtLayerGroup(duk_context* ctx) {
  duk_push_boolean(ctx, DescriptionOfThisArt(ctx).layerGroup);
  return 1;
}

duk_ret_t ArtFullySelected(duk_context* ctx) {
  duk_push_boolean(ctx, (DescriptionOfThisArt(ctx).attributes & kFullySelected) != 0);
  return 1;
}

// The appearance as the document format writes it, every key present, decoded by the engine:
// one serializer for saved documents, printed JSON and scripts.
duk_ret_t ArtAppearance(duk_context* ctx) {
  const sim::StyleValue style = DocumentOf(ctx).StyleOf(ThisArt(ctx));
  PushString(
      ctx,
      AppearanceToJson(style, Detail::kFull).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  duk_json_decode(ctx, -1);
  return 1;
}

duk_ret_t ArtToString(duk_context* ctx) {
  PushString(ctx, DocumentOf(ctx).NameOf(ThisArt(ctx)));
  return 1;
}

void DefineGetter(duk_context* ctx, const char* name, duk_c_function getter) {
  duk_push_string(ctx, name);
  duk_push_c_function(ctx, getter, 0);
  duk_def_prop(ctx, -3,
               DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_CLEAR_CONFIGURABLE | DUK_DEFPROP_SET_ENUMERABLE);
}

void DefineFunction(duk_context* ctx, const char* name, duk_c_function function, duk_idx_t arguments) {
  duk_push_string(ctx, name);
  duk_push_c_function(ctx, function, arguments);
  duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE | DUK_DEFPROP_CLEAR_CONFIGURABLE);
}

// ---- the document

duk_ret_t DocumentArt(duk_context* ctx) {
  PushArt(ctx, DocumentOf(ctx).FindArt(HostText(ctx, 0, "document.art: the name")));
  return 1;
}

duk_ret_t DocumentArts(duk_context* ctx) {
  PushArtList(ctx, DocumentOf(ctx).Arts());
  return 1;
}

duk_ret_t DocumentSelection(duk_context* ctx) {
  PushArtList(ctx, DocumentOf(ctx).Selection());
  return 1;
}

duk_ret_t DocumentKeyObject(duk_context* ctx) {
  PushArt(ctx, DocumentOf(ctx).KeyArt());
  return 1;
}

duk_ret_t DocumentSelect(duk_context* ctx) {
  if (!duk_is_array(ctx, 0))
    Throw(ctx, DUK_ERR_TYPE_ERROR, "document.select: expected an array of arts or names");
  const auto count = static_cast<duk_uarridx_t>(duk_get_length(ctx, 0));
  std::vector<ArtHandle> selection;
  std::set<ArtHandle> seen;
  for (duk_uarridx_t i = 0; i < count; ++i) {
    duk_get_prop_index(ctx, 0, i);
    const ArtHandle art = ArtArgument(ctx, -1, "document.select", false);
    duk_pop(ctx);
    // The host's selection never holds an art twice.
    if (!seen.insert(art).second) {
      Throw(ctx, DUK_ERR_ERROR,
            "document.select: " + Quote(DocumentOf(ctx).NameOf(art)) + " is listed twice");
    }
    selection.push_back(art);
  }
  DocumentOf(ctx).SetSelection(std::move(selection));
  return 0;
}

duk_ret_t DocumentSetKeyObject(duk_context* ctx) {
  DocumentOf(ctx).SetKeyArt(ArtArgument(ctx, 0, "document.setKeyObject", true));
  return 0;
}

duk_ret_t DocumentReset(duk_context* ctx) {
  World& world = WorldOf(ctx);
  if (world.moduleLost) Throw(ctx, DUK_ERR_ERROR, "document.reset: the module is not running");
  std::vector<std::string> warnings;
  world.artObjects.clear();
  ++world.hostNumber;
  const std::optional<std::string> error = world.session.Restart(world.loaded, warnings);
  for (const std::string& warning : warnings) world.err << "selvane-host: warning: " << warning << "\n";
  // The old host and its document are gone.
  if (world.report != nullptr) world.report->Attach(world.session.host().document());
  world.StartRunner();
  if (error) {
    world.moduleLost = true;
    Throw(ctx, DUK_ERR_ERROR, "document.reset: " + *error);
  }
  return 0;
}

// ---- the globals

// The arguments as one line: converted to strings, separated by blanks. A module's answer ends its
// lines in "\r", which a terminal takes as "back to the start of the line" and overwrites: a lone "\r"
// is written as a line break (one at the very end ends the line), unless --raw asks for the bytes as
// they are.
std::string PrintedLine(duk_context* ctx) {
  const duk_idx_t count = duk_get_top(ctx);
  std::string line;
  for (duk_idx_t i = 0; i < count; ++i) {
    if (i > 0) line += ' ';
    line += StringArgument(ctx, i);
  }
  if (WorldOf(ctx).options.raw) return line + '\n';
  bool ended = false;
  for (std::size_t at = line.find('\r'); at != std::string::npos; at = line.find('\r', at + 1)) {
    if (at + 1 < line.size() && line[at + 1] == '\n') continue;
    line[at] = '\n';
    ended = at + 1 == line.size();
  }
  return ended ? line : line + '\n';
}

duk_ret_t Print(duk_context* ctx) {
  World& world = WorldOf(ctx);
  world.out << PrintedLine(ctx);
  // The first failed write ends the run: a program printing to a closed pipe or a full disk would
  // otherwise go on until its time is up, with nobody to see what it does.
  if (world.output != nullptr && world.output->buffer().error() != 0) ScriptEngine::StopForLostOutput(ctx);
  return 0;
}

duk_ret_t PrintError(duk_context* ctx) {
  const std::string line = PrintedLine(ctx);
  // What the program printed before comes first, as it was written first.
  WorldOf(ctx).out.flush();
  WorldOf(ctx).err << line;
  return 0;
}

duk_ret_t Assert(duk_context* ctx) {
  if (duk_to_boolean(ctx, 0)) return 0;
  const std::string message = duk_is_undefined(ctx, 1) ? "assertion failed" : StringArgument(ctx, 1);
  duk_push_error_object(ctx, DUK_ERR_ERROR, "%s", ToEngineText(message).c_str());
  // Still an Error, named so that the report tells a failed check from a fault.
  duk_push_string(ctx, "AssertionError");
  duk_put_prop_string(ctx, -2, "name");
  duk_throw(ctx);
  __builtin_unreachable();
}

duk_ret_t Skip(duk_context* ctx) {
  ScriptEngine::ThrowSkip(ctx, duk_is_undefined(ctx, 0) ? "no reason given" : StringArgument(ctx, 0));
}

// Sends the command of the arguments and leaves its answer in the printer; throws when it cannot run.
void SendCommand(duk_context* ctx) {
  World& world = WorldOf(ctx);
  if (world.moduleLost) Throw(ctx, DUK_ERR_ERROR, "send: the module is not running");
  CommandLine line;
  line.name = HostText(ctx, 0, "send: the command name");
  if (line.name.empty()) Throw(ctx, DUK_ERR_ERROR, "send: the command name is empty");
  if (const CommandInfo* info = FindCommand(line.name);
      info != nullptr && info->kind == CommandKind::kProgram) {
    Throw(ctx, DUK_ERR_ERROR,
          "send: " + Quote(line.name) + " is a command of selvane-host, not of the module");
  }
  // The argument is copied once, out of the engine's memory, and that copy counts toward the limit;
  // it then goes on to the host without another.
  std::optional<ScriptEngine::Held> held;
  if (!duk_is_undefined(ctx, 1)) {
    duk_size_t size = 0;
    duk_to_lstring(ctx, 1, &size);
    held.emplace(ctx, size);
    line.argument = HostText(ctx, 1, "send: the argument");
  }
  // As in a command line: no art given means the default art, null means none at all.
  if (!duk_is_undefined(ctx, 2)) {
    const ArtHandle art = ArtArgument(ctx, 2, "send", true);
    line.art = art != nullptr ? DocumentOf(ctx).NameOf(art) : std::string();
  }
  // Finding the program's line costs about as much as the command: only a trace shows it.
  if (world.options.trace) {
    if (const int at = ScriptEngine::CallerLine(ctx); at > 0)
      line.origin = *world.options.scriptPath + ":" + std::to_string(at);
  }
  world.sending = ctx;
  const std::optional<std::string> error = world.runner->Run(std::move(line));
  world.sending = nullptr;
  if (error) Throw(ctx, DUK_ERR_ERROR, "send: " + *error);
}

// The module's answer; a command the module answers with a non-zero result code did not do what
// was asked, and a program that goes on as if it had would go wrong later and far away: it throws
// an Error carrying the code and the answer. sendWithCode() hands both back instead.
duk_ret_t Send(duk_context* ctx) {
  const std::string name = StringArgument(ctx, 0);
  SendCommand(ctx);
  const AnswerPrinter& printer = WorldOf(ctx).printer;
  if (printer.code() != 0) {
    duk_push_error_object(
        ctx, DUK_ERR_ERROR, "%s",
        ToEngineText("send: " + Excerpt(name) + " answered result code " + ResultCodeText(printer.code()))
            .c_str());
    duk_push_int(ctx, printer.code());
    duk_put_prop_string(ctx, -2, "code");
    PushString(ctx, printer.answer());
    duk_put_prop_string(ctx, -2, "answer");
    duk_throw(ctx);
  }
  PushString(ctx, printer.answer());
  return 1;
}

duk_ret_t SendWithCode(duk_context* ctx) {
  SendCommand(ctx);
  const AnswerPrinter& printer = WorldOf(ctx).printer;
  duk_push_object(ctx);
  PushString(ctx, printer.answer());
  duk_put_prop_string(ctx, -2, "answer");
  duk_push_int(ctx, printer.code());
  duk_put_prop_string(ctx, -2, "code");
  return 1;
}

void SetUpWorld(duk_context* ctx) {
  duk_push_global_stash(ctx);
  duk_push_bare_object(ctx);  // no prototype: any art name is a plain key
  duk_put_prop_string(ctx, -2, kArtCache);
  duk_push_object(ctx);
  DefineGetter(ctx, "type", ArtType);
  DefineGetter(ctx, "parent", ArtParent);
  DefineGetter(ctx, "children", ArtChildren);
  DefineGetter(ctx, "layerGroup", ArtLayerGroup);
  DefineGetter(ctx, "fullySelected", ArtFullySelected);
  DefineGetter(ctx, "appearance", ArtAppearance);
  DefineFunction(ctx, "toString", ArtToString, 0);
  duk_put_prop_string(ctx, -2, kArtPrototype);
  duk_pop(ctx);

  duk_push_global_object(ctx);
  DefineFunction(ctx, "print", Print, DUK_VARARGS);
  DefineFunction(ctx, "assert", Assert, 2);
  DefineFunction(ctx, "skip", Skip, 1);
  DefineFunction(ctx, "send", Send, 3);
  DefineFunction(ctx, "sendWithCode", SendWithCode, 3);
  duk_push_string(ctx, "console");
  duk_push_object(ctx);
  DefineFunction(ctx, "log", Print, DUK_VARARGS);
  DefineFunction(ctx, "info", Print, DUK_VARARGS);
  DefineFunction(ctx, "warn", PrintError, DUK_VARARGS);
  DefineFunction(ctx, "error", PrintError, DUK_VARARGS);
  duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE | DUK_DEFPROP_CLEAR_CONFIGURABLE);
  // The program's own copy of its arguments, which it may change.
  duk_push_string(ctx, "args");
  duk_push_array(ctx);
  duk_uarridx_t index = 0;
  for (const std::string& argument : WorldOf(ctx).options.programArguments) {
    PushString(ctx, argument);
    duk_put_prop_index(ctx, -2, index++);
  }
  duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE | DUK_DEFPROP_CLEAR_CONFIGURABLE);
  duk_push_string(ctx, "document");
  duk_push_object(ctx);
  DefineFunction(ctx, "art", DocumentArt, 1);
  DefineGetter(ctx, "arts", DocumentArts);
  DefineGetter(ctx, "selection", DocumentSelection);
  DefineGetter(ctx, "keyObject", DocumentKeyObject);
  DefineFunction(ctx, "select", DocumentSelect, 1);
  DefineFunction(ctx, "setKeyObject", DocumentSetKeyObject, 1);
  DefineFunction(ctx, "reset", DocumentReset, 0);
  duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE | DUK_DEFPROP_CLEAR_CONFIGURABLE);
  duk_pop(ctx);
}

int Fail(const std::string& message, int status) {
  std::cerr << "selvane-host: " << message << "\n";
  return status;
}

constexpr ProgramEnding EndingOf(FailureKind kind) {
  switch (kind) {
    case FailureKind::kError:
      return ProgramEnding::kError;
    case FailureKind::kAssertion:
      return ProgramEnding::kAssertionFailed;
    case FailureKind::kSkip:
      return ProgramEnding::kSkipped;
    case FailureKind::kTimeout:
    case FailureKind::kMemory:
      return ProgramEnding::kStoppedByLimit;
    case FailureKind::kInterrupted:
      return ProgramEnding::kInterrupted;
  }
  return ProgramEnding::kError;
}

}  // namespace

bool IsScriptProgram(std::string_view path) {
  if (path.size() < 3) return false;
  std::string ending(path.substr(path.size() - 3));
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ending == ".js";
}

std::string ReadProgram(const std::string& path, std::string& source) {
  if (std::string error = ReadFile(path, "script", kMaxProgramBytes, source); !error.empty()) return error;
  // Editors on Windows often start a file with a byte-order mark; documents and command files skip it too.
  if (source.starts_with("\xEF\xBB\xBF")) source.erase(0, 3);
  // A first line "#!..." lets a program be run as a command of its own; the engine would not read it.
  if (source.starts_with("#!")) source.replace(0, 2, "//");
  return {};
}

int ExitStatusOf(ProgramEnding ending) {
  switch (ending) {
    case ProgramEnding::kPassed:
    case ProgramEnding::kSkipped:
      return kDone;
    case ProgramEnding::kAssertionFailed:
      return kAssertionFailed;
    case ProgramEnding::kStoppedByLimit:
      return kStoppedByLimit;
    case ProgramEnding::kError:
      return kFailed;
    case ProgramEnding::kInterrupted:
      return kInterrupted;
    case ProgramEnding::kCannotRun:
      return kCannotRun;
  }
  return kFailed;
}

ProgramOutcome RunProgram(const ProgramRun& run) {
  ProgramOutcome outcome;
  std::ostream& out = *run.out;
  std::ostream& err = *run.err;
  // A program's output is what it prints; the commands and host calls show only when tracing.
  const std::unique_ptr<Printer> traced =
      run.session.trace ? MakeTextPrinter(out, {.raw = run.raw, .trace = true, .echo = true}) : nullptr;
  const std::unique_ptr<RunReport> report =
      run.reported ? std::make_unique<RunReport>(traced.get(), run.path) : nullptr;
  AnswerPrinter printer(report ? report.get() : traced.get());
  HostSession session(printer);
  if (const auto error = session.Open(run.session, *run.document)) {
    outcome.ending = ProgramEnding::kCannotRun;
    outcome.failure = ScriptFailure{run.path, 0, *error};
    return outcome;
  }
  if (report) report->Attach(session.host().document());

  World* current = nullptr;
  World world{
      *run.options,
      *run.document,
      session,
      printer,
      report.get(),
      out,
      err,
      run.output,
      run.strict,
      [&](const std::string& warning) {
        // Looked up only when needed: finding the line costs about as much as a whole send().
        const int line = current->sending != nullptr ? ScriptEngine::CallerLine(current->sending) : 0;
        err << "selvane-host: " << ScriptFailure{run.path, line, "warning: " + warning}.Text() << "\n";
      }};
  current = &world;
  world.StartRunner();
  const auto runEngine = [&] {
    ScriptEngine engine(run.limits);
    engine.SetUserData(&world);
    outcome.failure = engine.Run(run.source, run.path, SetUpWorld);
  };
  std::string threadError;
  if (run.onProgramStack) {
    runEngine();
  } else {
    threadError = RunOnOwnStack(kProgramStackBytes, runEngine);
  }
  if (!threadError.empty())
    outcome.failure = ScriptFailure{run.path, 0, "cannot start the program: " + threadError};
  // Ctrl-C is final: once seen, whatever the program did after it, the run is interrupted.
  if (Interrupted() && !outcome.failure) {
    outcome.failure = ScriptFailure{run.path, 0, "interrupted", FailureKind::kInterrupted};
  }
  if (outcome.failure) outcome.ending = EndingOf(outcome.failure->kind);
  outcome.shutDownWarnings = session.Close();
  if (run.finish) run.finish(outcome, session.host().document(), report.get());
  return outcome;
}

int RunScriptProgram(const Options& options, const DocumentContent& document, StandardOutput& output) {
  const std::string& path = *options.scriptPath;
  if (!options.commands.empty())
    return Fail("-c cannot be used with a .js program (see --help)", kBadOptions);
  if (options.json) return Fail("--json cannot be used with a .js program (see --help)", kBadOptions);
  ProgramRun run;
  run.path = path;
  if (const std::string error = ReadProgram(path, run.source); !error.empty()) return Fail(error, kCannotRun);
  run.document = &document;
  run.session = {options.modulePath.value_or(sim::DefaultModulePath()), options.refusedSuites, options.trace,
                 options.missingEntryIsError ? sim::MissingEntryAnswer::kErrorCode
                                             : sim::MissingEntryAnswer::kNullHandle};
  run.limits = {.seconds = options.timeoutSeconds, .bytes = options.memoryLimitMiB << 20};
  run.strict = options.strict;
  run.raw = options.raw;
  run.reported = options.reportPath.has_value();
  run.options = &options;
  run.output = &output;
  run.out = &std::cout;
  run.err = &std::cerr;

  // What follows the program happens while the host still holds the document it left.
  int status = kDone;
  run.finish = [&](ProgramOutcome& outcome, const sim::Document& result, RunReport* report) {
    // Ctrl-C is final: once seen, whatever the program did after it, the run is interrupted and
    // nothing is saved. It is read once, here, so that the status and the save always agree.
    bool outputLost = !output.Flush() || (outcome.failure && outcome.failure->outputLost);
    const bool interrupted = Interrupted();
    if (interrupted && !outcome.failure) {
      outcome.failure = ScriptFailure{path, 0, "interrupted", FailureKind::kInterrupted};
      outcome.ending = ProgramEnding::kInterrupted;
    }
    // The failure line goes out before the warnings about the shut-down that followed it.
    if (outcome.ending == ProgramEnding::kSkipped) outcome.failure->message.insert(0, "skipped: ");
    if (outcome.failure && !outcome.failure->outputLost) std::cerr << outcome.failure->Report();
    for (const std::string& warning : outcome.shutDownWarnings)
      std::cerr << "selvane-host: warning: " << warning << "\n";
    // The shut-down's own output (--trace) must arrive too.
    outputLost = !output.Flush() || outputLost;
    const bool readerGone = outputLost && output.buffer().ReaderGone() && !interrupted;
    if (outputLost && !readerGone) {
      std::cerr << "selvane-host: cannot write the output: " << SystemReason(output.buffer().error()) << "\n";
    }
    status = interrupted ? kInterrupted : outputLost ? kOutputLost : ExitStatusOf(outcome.ending);
    // The report is written whatever happened: up to a failure, marked as such.
    std::string reportError;
    if (report) {
      if (outcome.failure && outcome.ending != ProgramEnding::kSkipped)
        report->Failed(outcome.failure->Text());
      if (!outcome.failure && outputLost) report->Failed("the output could not be written");
      reportError = WriteReportFile(*report, *options.reportPath);
      if (!reportError.empty()) std::cerr << "selvane-host: " << reportError << "\n";
    }
    if (readerGone) {
      status = kReaderGone;
      return;
    }
    if (options.savePath) {
      if (status != kDone) {
        std::cerr << "selvane-host: " << *options.savePath << " not written: " << What(status) << "\n";
      } else if (const std::string error = SaveDocumentFile(CaptureDocument(result), *options.savePath);
                 !error.empty()) {
        status = Fail(error, kCannotRun);
        return;
      }
    }
    if (options.picturePath) {
      if (status != kDone) {
        std::cerr << "selvane-host: " << *options.picturePath << " not written: " << What(status) << "\n";
      } else if (const std::string error =
                     WritePictureFile(result, options.pictureArts, *options.picturePath);
                 !error.empty()) {
        status = Fail(error, kCannotRun);
        return;
      }
    }
    if (status == kDone && !reportError.empty()) status = kCannotRun;
  };
  CatchInterrupts();
  const ProgramOutcome outcome = RunProgram(run);
  if (outcome.ending == ProgramEnding::kCannotRun) return Fail(outcome.failure->message, kCannotRun);
  return status;
}

}  // namespace cli
