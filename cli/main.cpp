// selvane-host: runs the Selvane module in a simulated application and drives
// its script commands from the command line, a script file or a prompt.
#include <algorithm>
#include <iostream>

#include "cli/commands/command_table.h"
#include "cli/documents/document_loading.h"
#include "cli/documents/document_saving.h"
#include "cli/invocation/arguments.h"
#include "cli/invocation/exit_status.h"
#include "cli/io/console.h"
#include "cli/io/file_reading.h"
#include "cli/io/interruption.h"
#include "cli/io/line_reader.h"
#include "cli/io/output.h"
#include "cli/pictures/picture_files.h"
#include "cli/pictures/run_report.h"
#include "cli/program/script_program.h"
#include "cli/runner/test_runner.h"
#include "cli/session/command_runner.h"
#include "cli/session/host_session.h"
#include "sim/system_path.h"

namespace {

using namespace cli::exit_status;

int Fail(const std::string& message, int status) {
  std::cerr << "selvane-host: " << message << "\n";
  return status;
}

enum class Ending {
  kCompleted,    // every line ran, or 'quit'
  kLineFailed,   // a line failed in a non-interactive source
  kOutputLost,   // standard output could not be written
  kInterrupted,  // Ctrl-C
};

struct Run {
  Ending ending = Ending::kCompleted;
  int commands = 0;     // command lines read, blank and comment lines not counted
  std::string failure;  // the failed line's place and reason, as printed
};

Run RunLines(std::vector<std::unique_ptr<cli::LineSource>>& sources, cli::CommandRunner& runner,
             const cli::LineSource*& current, cli::StandardOutput& output, cli::RunReport* report) {
  Run run;
  for (auto& source : sources) {
    current = source.get();
    while (true) {
      // What was printed must be out before the program waits for input; flushing after every line
      // of a script file would only cost time. A lost output stops the run as soon as it is seen.
      if (source->MayWait()) output.Flush();
      if (output.buffer().error() != 0) {
        run.ending = Ending::kOutputLost;
        return run;
      }
      // At the prompt a Ctrl-C clears the line being typed; the reader decides when one ends the run.
      if (!source->Interactive() && cli::Interrupted()) {
        run.ending = Ending::kInterrupted;
        return run;
      }
      const std::optional<std::string> text = source->Next();
      if (cli::Interrupted()) {
        run.ending = Ending::kInterrupted;
        return run;
      }
      std::optional<std::string> error = source->Problem();
      if (!text && !error) break;
      if (!error) {
        const cli::ParsedLine parsed = cli::ParseCommandLine(*text);
        if (const auto* bad = std::get_if<cli::LineError>(&parsed)) error = bad->message;
        if (const auto* line = std::get_if<cli::CommandLine>(&parsed)) {
          ++run.commands;
          error = runner.Run(*line);
        }
      }
      if (error) {
        std::cerr << "selvane-host: " << source->Where() << ": " << *error << "\n";
        if (!source->Interactive() || !text) {
          run.ending = Ending::kLineFailed;
          run.failure = source->Where() + ": " + *error;
          return run;
        }
        if (report) report->LineFailed(source->Where() + ": " + *error);
      }
      if (runner.QuitRequested()) return run;
    }
  }
  if (!output.Flush()) run.ending = Ending::kOutputLost;
  return run;
}

// A misspelt suite name would otherwise refuse nothing and the start-up test would pass for the
// wrong reason.
std::optional<std::string> UnknownSuite(const std::vector<std::string>& names) {
  const std::vector<std::string> served = sim::ServedSuiteNames();
  for (const std::string& name : names) {
    if (std::find(served.begin(), served.end(), name) == served.end()) {
      return "--refuse-suite: the host serves no suite named '" + cli::Excerpt(name) + "'";
    }
  }
  return std::nullopt;
}

cli::PromptNames PromptNames(const sim::Document*& document) {
  cli::PromptNames names;
  for (const cli::CommandInfo& command : cli::Commands()) names.commands.emplace_back(command.name);
  names.arts = [&document] {
    std::vector<std::string> arts;
    if (document != nullptr) {
      for (const ArtHandle art : document->Arts()) arts.push_back(document->NameOf(art));
    }
    return arts;
  };
  return names;
}

// What a report calls the run: its script, or where its lines came from.
std::string RunTitle(const cli::Options& options) {
  if (options.scriptPath) return *options.scriptPath;
  return options.commands.empty() ? "standard input" : "-c lines";
}

std::optional<std::string> UnknownPictureArt(const cli::Options& options,
                                             const cli::DocumentContent& content) {
  for (const std::string& name : options.pictureArts) {
    const bool found = std::any_of(content.arts.begin(), content.arts.end(),
                                   [&](const cli::ArtContent& art) { return art.name == name; });
    if (!found) {
      return "--picture-art: no art named '" + cli::Excerpt(name) + "' in " +
             options.documentPath.value_or(std::string(cli::kSampleDocumentName));
    }
  }
  return std::nullopt;
}

// For --help and --version: the text is the whole run, and a lost output is still reported.
int PrintOnly(const std::string& text, cli::StandardOutput& output) {
  std::cout << text;
  if (output.Flush()) return kDone;
  if (output.buffer().ReaderGone()) return kReaderGone;
  return Fail("cannot write the output: " + cli::SystemReason(output.buffer().error()), kOutputLost);
}

// The whole run, on the arguments after the program's name, as UTF-8 text.
int RunProgram(std::span<const char* const> arguments) {
  const cli::Utf8Console console;
  cli::IgnoreWriteFailureSignals();
  cli::StandardOutput output;

  const auto parsed = cli::ParseArguments(arguments);
  if (const auto* usage = std::get_if<cli::UsageError>(&parsed)) {
    // A word of the command line may be of any length: the line quotes a short excerpt of it.
    return Fail(cli::Excerpt(usage->message, 240) + " (see selvane-host --help)", kBadOptions);
  }
  const cli::Options& options = std::get<cli::Options>(parsed);
  if (options.help) return PrintOnly(cli::UsageText(), output);
  if (options.version) return PrintOnly(cli::VersionText(), output);
  if (const auto unknown = UnknownSuite(options.refusedSuites)) {
    return Fail(*unknown + " (see selvane-host --help)", kBadOptions);
  }

  // A test run gives the words after -- to each of its programs.
  if (!options.programArguments.empty() && !options.testRun &&
      !(options.scriptPath && cli::IsScriptProgram(*options.scriptPath))) {
    return Fail("the words after the script (" + cli::Excerpt(options.programArguments.front()) +
                    ") are arguments of a .js program; a command file takes none (see selvane-host --help)",
                kBadOptions);
  }

  // Everything the run needs is checked before the module starts.
  const cli::LoadedDocument loaded =
      options.documentPath ? cli::LoadDocumentFile(*options.documentPath)
                           : cli::LoadDocument(cli::SampleDocumentText(), cli::kSampleDocumentName);
  if (const auto* bad = std::get_if<cli::DocumentError>(&loaded)) return Fail(bad->message, kCannotRun);
  if (const auto unknown = UnknownPictureArt(options, std::get<cli::DocumentContent>(loaded))) {
    return Fail(*unknown + " (see selvane-host --help)", kBadOptions);
  }
  if (options.testRun) return cli::RunTests(options, std::get<cli::DocumentContent>(loaded), output);
  if (options.scriptPath && cli::IsScriptProgram(*options.scriptPath)) {
    return cli::RunScriptProgram(options, std::get<cli::DocumentContent>(loaded), output);
  }

  std::vector<std::unique_ptr<cli::LineSource>> sources;
  if (!options.commands.empty()) sources.push_back(cli::OptionLines(options.commands));
  if (options.scriptPath) {
    std::string error;
    auto script = cli::FileLines(*options.scriptPath, error);
    if (!script) return Fail(error, kCannotRun);
    sources.push_back(std::move(script));
  }
  const sim::Document* document = nullptr;  // the arts Tab completes at the prompt, once it runs
  if (sources.empty()) sources.push_back(cli::InputLines(PromptNames(document)));
  const bool interactive = sources.size() == 1 && sources.front()->Interactive();

  const std::unique_ptr<cli::Printer> printer =
      options.json
          ? cli::MakeJsonPrinter(std::cout, options.trace, options.quiet)
          : cli::MakeTextPrinter(
                std::cout,
                {.raw = options.raw, .trace = options.trace, .echo = !interactive, .quiet = options.quiet});
  // The report sees every command on its way to the printer.
  const std::unique_ptr<cli::RunReport> report =
      options.reportPath ? std::make_unique<cli::RunReport>(printer.get(), RunTitle(options)) : nullptr;
  cli::Printer& shown = report ? static_cast<cli::Printer&>(*report) : *printer;
  cli::HostSession session(shown);
  cli::SessionSettings settings{options.modulePath.value_or(sim::DefaultModulePath()), options.refusedSuites,
                                options.trace,
                                options.missingEntryIsError ? sim::MissingEntryAnswer::kErrorCode
                                                            : sim::MissingEntryAnswer::kNullHandle};
  cli::CatchInterrupts();
  if (const auto error = session.Open(settings, std::get<cli::DocumentContent>(loaded))) {
    return Fail(*error, kCannotRun);
  }
  document = &session.host().document();
  if (report) report->Attach(session.host().document());
  if (interactive) {
    std::cout << "Selvane is running on "
              << options.documentPath.value_or(std::string(cli::kSampleDocumentName))
              << ". 'help' lists the commands; 'quit' or end of input ends.\n";
  }

  const cli::LineSource* current = nullptr;
  cli::CommandRunner runner(session.host(), shown, [&current](const std::string& warning) {
    std::cerr << "selvane-host: " << current->Where() << ": warning: " << warning << "\n";
  });
  runner.SetStrict(options.strict);
  runner.SetPictureWriter([&session](const std::string& path, ArtHandle art) -> std::optional<std::string> {
    const sim::Document& document = session.host().document();
    std::string error = cli::WritePictureFile(document, {document.NameOf(art)}, path);
    return error.empty() ? std::nullopt : std::optional(std::move(error));
  });
  Run run = RunLines(sources, runner, current, output, report.get());

  const std::vector<std::string> warnings = session.Close();
  // The shut-down's own output goes before the warnings about it.
  if (!output.Flush() && run.ending == Ending::kCompleted) run.ending = Ending::kOutputLost;
  for (const std::string& warning : warnings) std::cerr << "selvane-host: warning: " << warning << "\n";
  // The report is written whatever happened: up to a failure, marked as such.
  std::string reportError;
  if (report) {
    if (run.ending == Ending::kLineFailed) report->Failed(run.failure);
    if (run.ending == Ending::kInterrupted) report->Failed("interrupted");
    if (run.ending == Ending::kOutputLost) report->Failed("the output could not be written");
    reportError = cli::WriteReportFile(*report, *options.reportPath);
    if (!reportError.empty()) std::cerr << "selvane-host: " << reportError << "\n";
  }
  if (run.ending == Ending::kOutputLost && output.buffer().ReaderGone()) return kReaderGone;

  if (run.commands == 0 && !interactive && run.ending == Ending::kCompleted) {
    std::cerr << "selvane-host: no command lines were given (see --help); the module started and shut down\n";
  }
  int status = kDone;
  switch (run.ending) {
    case Ending::kCompleted:
      break;
    case Ending::kLineFailed:
      status = kFailed;
      break;
    case Ending::kOutputLost:
      std::cerr << "selvane-host: cannot write the output: " << cli::SystemReason(output.buffer().error())
                << "\n";
      status = kOutputLost;
      break;
    case Ending::kInterrupted:
      std::cerr << "selvane-host: interrupted\n";
      status = kInterrupted;
      break;
  }
  if (options.savePath) {
    if (status != kDone) {
      std::cerr << "selvane-host: " << *options.savePath << " not written: " << What(status) << "\n";
    } else if (const std::string error =
                   cli::SaveDocumentFile(cli::CaptureDocument(session.host().document()), *options.savePath);
               !error.empty()) {
      return Fail(error, kCannotRun);
    }
  }
  if (options.picturePath) {
    if (status != kDone) {
      std::cerr << "selvane-host: " << *options.picturePath << " not written: " << What(status) << "\n";
    } else if (const std::string error = cli::WritePictureFile(session.host().document(), options.pictureArts,
                                                               *options.picturePath);
               !error.empty()) {
      return Fail(error, kCannotRun);
    }
  }
  if (status == kDone && !reportError.empty()) return kCannotRun;
  return status;
}

}  // namespace

#ifdef _WIN32
// Windows gives the arguments as UTF-16: the narrow ones are in the user's code page, where a name such
// as "Zoë" or "文書" may not survive. The program works in UTF-8 throughout.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> text;
  for (int i = 1; i < argc; ++i) text.push_back(sim::Utf8Text(argv[i]));
  std::vector<const char*> arguments;
  for (const std::string& argument : text) arguments.push_back(argument.c_str());
  return RunProgram(arguments);
}
#else
int main(int argc, char** argv) {
  return RunProgram(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
}
#endif
