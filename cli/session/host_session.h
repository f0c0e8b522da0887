// The simulated application around the module: loads it, starts it the way the
// application does, and shuts it down again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/documents/document_content.h"
#include "cli/printing/printing.h"
#include "sim/host.h"

namespace cli {

struct SessionSettings {
  std::string modulePath;
  std::vector<std::string> refusedSuites;  // the host answers "no such suite" for these
  bool trace = false;
  // How the host says an entry is not there: 0 and a null handle, or an error code.
  sim::MissingEntryAnswer missingEntry = sim::MissingEntryAnswer::kNullHandle;
};

class HostSession {
 public:
  explicit HostSession(Printer& printer);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // Builds the document, loads the module file, sends "Startup" and the
  // application-started notification. Returns the reason when the module cannot run.
  std::optional<std::string> Open(const SessionSettings& settings, const DocumentContent& content);

  // Sends the application-shutdown notification and "Shutdown". Returns one
  // warning for each kind of host resource the module did not give back.
  std::vector<std::string> Close();

  sim::Host& host() { return host_; }

 private:
  HostError Step(const char* name, HostError (sim::Host::*send)());

  Printer& printer_;
  sim::Host host_;
  bool running_ = false;
};

}  // namespace cli
