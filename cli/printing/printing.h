// What the program shows: readable text, or one JSON object per line.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands/command_line.h"
#include "sim/document.h"
#include "sim/host.h"

namespace cli {

// What one script command did, as the module answered it and the host's document shows it.
struct CommandOutcome {
  CommandLine line;  // with the art resolved: its name, or "" for none
  HostError code = 0;
  std::string answer;
  bool showsAnswer = true;                    // false for commands that always answer the empty text
  std::optional<sim::StyleValue> appearance;  // after an editing command on an art
  std::optional<sim::StyleValue> before;      // the same before the command, when it was read
  bool unchanged = false;                     // the appearance equals the one before the command
};

class Printer {
 public:
  virtual ~Printer() = default;

  // A lifecycle message ("Startup", ...) is about to be sent / has been answered.
  virtual void StepBegins(std::string_view step) = 0;
  virtual void StepEnds(std::string_view step, HostError code) = 0;
  virtual void HostCall(const sim::HostCall& call) = 0;  // only with tracing on

  // A command line is about to run, with its art already resolved.
  virtual void CommandBegins(const CommandLine& line) = 0;
  virtual void Command(const CommandOutcome& outcome) = 0;
  virtual void About(const std::vector<std::string>& alerts, HostError code) = 0;
  virtual void List(const sim::Document& document) = 0;
  virtual void Show(const std::string& artName, const sim::StyleValue& appearance) = 0;
  virtual void Help() = 0;
  // The 'picture' command wrote the picture of one art to a file.
  virtual void PictureWritten(const std::string& /*artName*/, const std::string& /*path*/) {}

  // Whether Command shows the appearance after an edit; when not, the runner does not read it.
  virtual bool ShowsAppearance() const { return true; }
};

struct TextOptions {
  bool raw = false;    // answers exactly as the module wrote them
  bool trace = false;  // lifecycle headings around the traced calls
  bool echo = true;    // each command line before its output
  bool quiet = false;  // answers and errors only: no echo, no appearance after an edit
};

std::unique_ptr<Printer> MakeTextPrinter(std::ostream& out, TextOptions options);
// Quiet: editing commands' records carry no "appearance" and no "unchanged".
std::unique_ptr<Printer> MakeJsonPrinter(std::ostream& out, bool trace, bool quiet = false);

// Pieces of the readable form, shared with the interactive banner and the tests.
std::string ResultCodeText(HostError code);  // "0", or "'CANT' (0x43414E54)"
std::string AnswerText(std::string_view answer, bool raw);
std::string AppearanceText(const sim::StyleValue& style);
std::string DocumentText(const sim::Document& document);
std::string HelpText();

}  // namespace cli
