// selvane-host: runs the Selvane module in a simulated application and drives
// its script commands from the command line, a script file or a prompt.
#include <iostream>

#include "cli/arguments.h"
#include "cli/command_runner.h"
#include "cli/console.h"
#include "cli/document_loading.h"
#include "cli/document_saving.h"
#include "cli/host_session.h"
#include "cli/line_reader.h"
#include "cli/script_program.h"

namespace {

constexpr int kDone = 0;
constexpr int kLineFailed = 1;
constexpr int kBadOptions = 2;
constexpr int kCannotRun = 3;

int Fail(const std::string& message, int status) {
  std::cerr << "selvane-host: " << message << "\n";
  return status;
}

struct Run {
  bool stopped = false;  // a line failed in a non-interactive source
  int commands = 0;      // command lines read, blank and comment lines not counted
};

Run RunLines(std::vector<std::unique_ptr<cli::LineSource>>& sources, cli::CommandRunner& runner,
             const cli::LineSource*& current) {
  Run run;
  for (auto& source : sources) {
    current = source.get();
    while (const std::optional<std::string> text = source->Next()) {
      const cli::ParsedLine parsed = cli::ParseCommandLine(*text);
      std::optional<std::string> error;
      if (const auto* bad = std::get_if<cli::LineError>(&parsed)) error = bad->message;
      if (const auto* line = std::get_if<cli::CommandLine>(&parsed)) {
        ++run.commands;
        error = runner.Run(*line);
      }
      if (error) {
        std::cerr << "selvane-host: " << source->Where() << ": " << *error << "\n";
        if (!source->Interactive()) {
          run.stopped = true;
          return run;
        }
      }
      if (runner.QuitRequested()) return run;
    }
  }
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Utf8Console console;
  const auto parsed =
      cli::ParseArguments(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  if (const auto* usage = std::get_if<cli::UsageError>(&parsed)) {
    return Fail(usage->message + " (see selvane-host --help)", kBadOptions);
  }
  const cli::Options& options = std::get<cli::Options>(parsed);
  if (options.help) {
    std::cout << cli::UsageText();
    return kDone;
  }
  if (options.version) {
    std::cout << cli::VersionText();
    return kDone;
  }

  // Everything the run needs is checked before the module starts.
  const cli::LoadedDocument loaded =
      options.documentPath ? cli::LoadDocumentFile(*options.documentPath)
                           : cli::LoadDocument(cli::SampleDocumentText(), cli::kSampleDocumentName);
  if (const auto* bad = std::get_if<cli::DocumentError>(&loaded)) return Fail(bad->message, kCannotRun);
  if (options.scriptPath && cli::IsScriptProgram(*options.scriptPath)) {
    return cli::RunScriptProgram(options, std::get<cli::DocumentContent>(loaded));
  }

  std::vector<std::unique_ptr<cli::LineSource>> sources;
  if (!options.commands.empty()) sources.push_back(cli::OptionLines(options.commands));
  if (options.scriptPath) {
    std::string error;
    auto script = cli::FileLines(*options.scriptPath, error);
    if (!script) return Fail(error, kCannotRun);
    sources.push_back(std::move(script));
  }
  if (sources.empty()) sources.push_back(cli::InputLines());
  const bool interactive = sources.size() == 1 && sources.front()->Interactive();

  const std::unique_ptr<cli::Printer> printer =
      options.json
          ? cli::MakeJsonPrinter(std::cout, options.trace, options.quiet)
          : cli::MakeTextPrinter(
                std::cout,
                {.raw = options.raw, .trace = options.trace, .echo = !interactive, .quiet = options.quiet});
  cli::HostSession session(*printer);
  cli::SessionSettings settings{options.modulePath.value_or(sim::DefaultModulePath()), options.refusedSuites,
                                options.trace,
                                options.missingEntryIsError ? sim::MissingEntryAnswer::kErrorCode
                                                            : sim::MissingEntryAnswer::kNullHandle};
  if (const auto error = session.Open(settings, std::get<cli::DocumentContent>(loaded))) {
    return Fail(*error, kCannotRun);
  }
  if (interactive) {
    std::cout << "Selvane is running on "
              << options.documentPath.value_or(std::string(cli::kSampleDocumentName))
              << ". 'help' lists the commands; 'quit' or end of input ends.\n";
  }

  const cli::LineSource* current = nullptr;
  cli::CommandRunner runner(session.host(), *printer, [&current](const std::string& warning) {
    std::cerr << "selvane-host: " << current->Where() << ": warning: " << warning << "\n";
  });
  const Run run = RunLines(sources, runner, current);

  for (const std::string& warning : session.Close()) {
    std::cerr << "selvane-host: warning: " << warning << "\n";
  }
  if (run.commands == 0 && !interactive) {
    std::cerr << "selvane-host: no command lines were given (see --help); the module started and shut down\n";
  }
  if (options.savePath) {
    if (run.stopped) {
      std::cerr << "selvane-host: " << *options.savePath
                << " not written: the run stopped at a failed line\n";
    } else if (const std::string error =
                   cli::SaveDocumentFile(cli::CaptureDocument(session.host().document()), *options.savePath);
               !error.empty()) {
      return Fail(error, kCannotRun);
    }
  }
  return run.stopped ? kLineFailed : kDone;
}
