#include "cli/program/script_program.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <set>

#include "cli/commands/command_table.h"
#include "cli/documents/document_saving.h"
#include "cli/invocation/exit_status.h"
#include "cli/io/file_reading.h"
#include "cli/io/interruption.h"
#include "cli/pictures/picture_files.h"
#include "cli/pictures/run_report.h"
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
constexpr const char* kArtCache = SELVANE_HIDDEN("arts");          // stash: name -> art object
constexpr const char* kArtPrototype = SELVANE_HIDDEN("artProto");  // stash: what art objects share

// Passes every printer call on when tracing, and keeps the answer of the last command for send().
class AnswerPrinter final : public Printer {
 public:
  explicit AnswerPrinter(Printer* shown) : shown_(shown) {}

  const std::string& answer() const { return answer_; }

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
};

// What the program's globals work on.
struct World {
  sim::Host& host;
  CommandRunner& runner;
  AnswerPrinter& printer;
  duk_context* sending = nullptr;  // inside send(): where the program's line of a warning is found
};

World& WorldOf(duk_context* ctx) { return *static_cast<World*>(ScriptEngine::UserData(ctx)); }
sim::Document& DocumentOf(duk_context* ctx) { return WorldOf(ctx).host.document(); }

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

// ---- art objects: one per art, the same object each time, holding nothing but the art's name.

void PushArt(duk_context* ctx, ArtHandle art) {
  if (art == nullptr) {
    duk_push_null(ctx);
    return;
  }
  const std::string name = DocumentOf(ctx).NameOf(art);
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, kArtCache);
  if (duk_get_prop_lstring(ctx, -1, name.data(), name.size())) {
    duk_replace(ctx, -3);
    duk_pop(ctx);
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
  if (art == nullptr) Throw(ctx, DUK_ERR_ERROR, "unknown art '" + name + "'");
  return art;
}

// The art behind a value: an art object or an art's name; null for null when allowed.
ArtHandle ArtArgument(duk_context* ctx, duk_idx_t index, const char* function, bool nullAllowed) {
  index = duk_normalize_index(ctx, index);
  if (nullAllowed && duk_is_null(ctx, index)) return nullptr;
  if (duk_is_string(ctx, index)) return FindNamed(ctx, StringArgument(ctx, index));
  if (duk_is_object(ctx, index)) {
    const bool isArt = duk_get_prop_string(ctx, index, kArtName);
    const std::string name = isArt ? StringArgument(ctx, -1) : std::string();
    duk_pop(ctx);
    if (isArt) return FindNamed(ctx, name);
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
  const ArtHandle self = ThisArt(ctx);
  const sim::Document& document = DocumentOf(ctx);
  std::vector<ArtHandle> children;
  for (ArtHandle art : document.Arts()) {
    if (document.DescriptionOf(art).parent == self) children.push_back(art);
  }
  PushArtList(ctx, children);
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
  PushArt(ctx, DocumentOf(ctx).FindArt(StringArgument(ctx, 0)));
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
      Throw(ctx, DUK_ERR_ERROR, "document.select: '" + DocumentOf(ctx).NameOf(art) + "' is listed twice");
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

// ---- the globals

duk_ret_t Print(duk_context* ctx) {
  const duk_idx_t count = duk_get_top(ctx);
  std::string line;
  for (duk_idx_t i = 0; i < count; ++i) {
    if (i > 0) line += ' ';
    line += StringArgument(ctx, i);
  }
  line += '\n';
  std::cout << line;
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

duk_ret_t Send(duk_context* ctx) {
  World& world = WorldOf(ctx);
  CommandLine line;
  line.name = StringArgument(ctx, 0);
  if (line.name.empty()) Throw(ctx, DUK_ERR_ERROR, "send: the command name is empty");
  if (const CommandInfo* info = FindCommand(line.name);
      info != nullptr && info->kind == CommandKind::kProgram) {
    Throw(ctx, DUK_ERR_ERROR, "send: '" + line.name + "' is a command of selvane-host, not of the module");
  }
  if (!duk_is_undefined(ctx, 1)) line.argument = StringArgument(ctx, 1);
  // As in a command line: no art given means the default art, null means none at all.
  if (!duk_is_undefined(ctx, 2)) {
    const ArtHandle art = ArtArgument(ctx, 2, "send", true);
    line.art = art != nullptr ? DocumentOf(ctx).NameOf(art) : std::string();
  }
  world.sending = ctx;
  const std::optional<std::string> error = world.runner.Run(line);
  world.sending = nullptr;
  if (error) Throw(ctx, DUK_ERR_ERROR, "send: " + *error);
  PushString(ctx, world.printer.answer());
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
  DefineFunction(ctx, "send", Send, 3);
  duk_push_string(ctx, "document");
  duk_push_object(ctx);
  DefineFunction(ctx, "art", DocumentArt, 1);
  DefineGetter(ctx, "arts", DocumentArts);
  DefineGetter(ctx, "selection", DocumentSelection);
  DefineGetter(ctx, "keyObject", DocumentKeyObject);
  DefineFunction(ctx, "select", DocumentSelect, 1);
  DefineFunction(ctx, "setKeyObject", DocumentSetKeyObject, 1);
  duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE | DUK_DEFPROP_CLEAR_CONFIGURABLE);
  duk_pop(ctx);
}

int Fail(const std::string& message, int status) {
  std::cerr << "selvane-host: " << message << "\n";
  return status;
}

// The whole file, or nothing when it cannot be read: a folder named like a program reads as an
// error from the stream, which it reports by throwing.

}  // namespace

bool IsScriptProgram(std::string_view path) {
  if (path.size() < 3) return false;
  std::string ending(path.substr(path.size() - 3));
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ending == ".js";
}

int RunScriptProgram(const Options& options, const DocumentContent& document, StandardOutput& output) {
  const std::string& path = *options.scriptPath;
  if (!options.commands.empty())
    return Fail("-c cannot be used with a .js program (see --help)", kBadOptions);
  if (options.json) return Fail("--json cannot be used with a .js program (see --help)", kBadOptions);
  std::string source;
  if (const std::string error = ReadFile(path, "script", kMaxProgramBytes, source); !error.empty())
    return Fail(error, kCannotRun);
  // Editors on Windows often start a file with a byte-order mark; documents and command files skip it too.
  if (source.starts_with("\xEF\xBB\xBF")) source.erase(0, 3);
  // A first line "#!..." lets a program be run as a command of its own; the engine would not read it.
  if (source.starts_with("#!")) source.replace(0, 2, "//");

  // A program's output is what it prints; the commands and host calls show only when tracing.
  const std::unique_ptr<Printer> traced =
      options.trace ? MakeTextPrinter(std::cout, {.raw = options.raw, .trace = true, .echo = true}) : nullptr;
  const std::unique_ptr<RunReport> report =
      options.reportPath ? std::make_unique<RunReport>(traced.get(), path) : nullptr;
  AnswerPrinter printer(report ? report.get() : traced.get());
  HostSession session(printer);
  const SessionSettings settings{options.modulePath.value_or(sim::DefaultModulePath()), options.refusedSuites,
                                 options.trace,
                                 options.missingEntryIsError ? sim::MissingEntryAnswer::kErrorCode
                                                             : sim::MissingEntryAnswer::kNullHandle};
  CatchInterrupts();
  if (const auto error = session.Open(settings, document)) return Fail(*error, kCannotRun);
  if (report) report->Attach(session.host().document());

  World* current = nullptr;
  CommandRunner runner(session.host(), printer, [&](const std::string& warning) {
    // Looked up only when needed: finding the line costs about as much as a whole send().
    const int line = current->sending != nullptr ? ScriptEngine::CallerLine(current->sending) : 0;
    std::cerr << "selvane-host: " << ScriptFailure{path, line, "warning: " + warning}.Text() << "\n";
  });
  World world{session.host(), runner, printer};
  current = &world;

  std::optional<ScriptFailure> failure;
  {
    ScriptEngine engine({.seconds = options.timeoutSeconds, .bytes = options.memoryLimitMiB << 20});
    engine.SetUserData(&world);
    failure = engine.Run(source, path, SetUpWorld);
  }
  const bool printed = output.Flush();
  if (failure) std::cerr << failure->Text() << "\n";

  for (const std::string& warning : session.Close())
    std::cerr << "selvane-host: warning: " << warning << "\n";
  // The shut-down's own output (--trace) must arrive too.
  const bool outputLost = !(output.Flush() && printed);
  const bool readerGone = outputLost && output.buffer().ReaderGone();
  if (outputLost && !readerGone) {
    std::cerr << "selvane-host: cannot write the output: " << SystemReason(output.buffer().error()) << "\n";
  }
  // The report is written whatever happened: up to a failure, marked as such.
  std::string reportError;
  if (report) {
    if (failure) report->Failed(failure->Text());
    if (!failure && outputLost) report->Failed("the output could not be written");
    reportError = WriteReportFile(*report, *options.reportPath);
    if (!reportError.empty()) std::cerr << "selvane-host: " << reportError << "\n";
  }
  if (readerGone) return kReaderGone;
  if (options.savePath) {
    if (failure || outputLost) {
      std::cerr << "selvane-host: " << *options.savePath
                << " not written: " << (failure ? "the script failed" : "the output could not be written")
                << "\n";
    } else if (const std::string error =
                   SaveDocumentFile(CaptureDocument(session.host().document()), *options.savePath);
               !error.empty()) {
      return Fail(error, kCannotRun);
    }
  }
  if (options.picturePath) {
    if (failure || outputLost) {
      std::cerr << "selvane-host: " << *options.picturePath
                << " not written: " << (failure ? "the script failed" : "the output could not be written")
                << "\n";
    } else if (const std::string error =
                   WritePictureFile(session.host().document(), options.pictureArts, *options.picturePath);
               !error.empty()) {
      return Fail(error, kCannotRun);
    }
  }
  if (Interrupted()) return kInterrupted;
  if (outputLost) return kOutputLost;
  if (failure) return kFailed;
  return reportError.empty() ? kDone : kCannotRun;
}

}  // namespace cli
