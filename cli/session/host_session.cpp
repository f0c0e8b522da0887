#include "cli/session/host_session.h"

#include <filesystem>

#include "sim/system_path.h"

namespace cli {

HostSession::HostSession(Printer& printer) : printer_(printer), host_(std::make_unique<sim::Host>()) {}

HostSession::~HostSession() {
  if (running_) Close();
}

HostError HostSession::Step(const char* name, HostError (sim::Host::*send)()) {
  printer_.StepBegins(name);
  const HostError code = ((*host_).*send)();
  printer_.StepEnds(name, code);
  return code;
}

std::optional<std::string> HostSession::Open(const SessionSettings& settings,
                                             const DocumentContent& content) {
  settings_ = settings;
  std::error_code error;
  const std::filesystem::path module = sim::SystemPath(settings.modulePath);
  const auto status = std::filesystem::status(module, error);
  if (error) return "no module file at " + settings.modulePath + ": " + error.message();
  if (!std::filesystem::is_regular_file(status)) {
    return "no module file at " + settings.modulePath + ": " +
           (std::filesystem::is_directory(status) ? "Is a directory" : "not a regular file");
  }
  BuildDocument(content, host_->document());
  host_->document().SetMissingEntryAnswer(settings.missingEntry);
  // A path without a folder names the file checked above, in the current folder. Given as it is, the
  // system loader would search its library path instead and could load some other file of that name.
  // (What counts as a folder separator is the system's: Windows takes '\\' as well as '/'.)
  const std::string path = module.has_parent_path() ? settings.modulePath : "./" + settings.modulePath;
  if (!host_->Load(path)) return host_->LoadError();
  // Nothing here reads the host's record of calls; keeping it would cost every line of a long
  // script the formatting of its calls. Tracing still sees each call.
  host_->log().SetRecording(false);
  for (const std::string& suite : settings.refusedSuites)
    host_->faults().RefuseSuite(suite, sim::kSuiteNotFound);
  if (settings.trace) host_->log().SetTrace([this](const sim::HostCall& call) { printer_.HostCall(call); });

  if (const HostError code = Step("Startup", &sim::Host::Startup); code != 0) {
    return "the module failed to start: Startup answered " + ResultCodeText(code);
  }
  running_ = true;
  Step("application started", &sim::Host::ApplicationStarted);
  return std::nullopt;
}

std::vector<std::string> HostSession::Close() {
  std::vector<std::string> warnings;
  if (!running_) return warnings;
  running_ = false;
  Step("application shutdown", &sim::Host::ApplicationShutdown);
  if (const HostError code = Step("Shutdown", &sim::Host::Shutdown); code != 0) {
    warnings.push_back("Shutdown answered " + ResultCodeText(code));
  }
  const auto count = [&](int n, const char* what) {
    if (n != 0) warnings.push_back("the module left " + std::to_string(n) + " " + what);
  };
  count(host_->state().TotalHeld(), "suite acquisitions unreleased");
  count(host_->state().LiveStrings(), "host strings undisposed");
  count(host_->document().LiveParsers(), "style parsers undisposed");
  count(host_->state().AccessHolds(), "plug-in access holds");
  host_->log().SetTrace(nullptr);
  return warnings;
}

std::optional<std::string> HostSession::Restart(const DocumentContent& content,
                                                std::vector<std::string>& warnings) {
  warnings = Close();
  // The old host goes first: a host is the current one from its making until it goes.
  host_.reset();
  host_ = std::make_unique<sim::Host>();
  return Open(settings_, content);
}

}  // namespace cli
