// Sends script messages through the simulated host and checks each against the model: the result
// code, the output text, the target art's appearance, every other art left alone, and nothing
// the module borrowed from the host kept past the message.
#pragma once

#include <optional>
#include <string>

#include "generated_document.h"
#include "script_model.h"
#include "sim/host.h"

namespace fuzz {

class ScriptChecker {
 public:
  ScriptChecker(sim::Host& host, GeneratedDocument& generated) : host_(host), generated_(generated) {}

  // `dispatched` is false while the module has no plug-in object or holds no suites: the message
  // must then answer 0 and reach nothing.
  void Send(const std::string& selector, const std::string& argument, ArtHandle art,
            const std::optional<std::string>& initialOutput, bool dispatched = true);

  ClipboardModel& clipboard() { return clipboard_; }

 private:
  sim::Host& host_;
  GeneratedDocument& generated_;
  ClipboardModel clipboard_;
};

// Text with control and non-ASCII bytes escaped, for failure messages.
std::string Printable(const std::string& text);

}  // namespace fuzz
