// The simulated application around the module: loads it, starts it the way the
// application does, and shuts it down again.
#pragma once

#include <memory>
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

  // Shuts the module down (its warnings go to `warnings`), then starts it again in a fresh host on a
  // fresh copy of `content`, with the settings of Open: what a new run would see. The host, its
  // handles and the module's own state (its style clipboard) are all new. Returns the reason when the
  // module cannot run again; the session is closed then.
  std::optional<std::string> Restart(const DocumentContent& content, std::vector<std::string>& warnings);

  sim::Host& host() { return *host_; }

 private:
  HostError Step(const char* name, HostError (sim::Host::*send)());

  Printer& printer_;
  std::unique_ptr<sim::Host> host_;
  SessionSettings settings_;
  bool running_ = false;
};

}  // namespace cli
