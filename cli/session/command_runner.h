// Runs one command line against the running module and shows what happened.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/commands/command_line.h"
#include "cli/commands/command_table.h"
#include "cli/printing/printing.h"
#include "sim/host.h"

namespace cli {

// "did you mean 'Disc'?" for a likely misspelling of an art's name; empty when no art's name is near.
std::string ArtSuggestion(const sim::Document& document, std::string_view name);

class CommandRunner {
 public:
  using Warn = std::function<void(const std::string&)>;
  // Writes the picture of one art to a file; returns the reason when it cannot.
  using PictureWriter = std::function<std::optional<std::string>(const std::string& path, ArtHandle art)>;
  CommandRunner(sim::Host& host, Printer& printer, Warn warn)
      : host_(host), printer_(printer), warn_(std::move(warn)) {}

  // Returns the reason when the line cannot run (unknown art, misplaced argument);
  // what the module answers, whatever it is, is not an error of the line. The line is taken over, so
  // that a large argument reaches the host without another copy.
  std::optional<std::string> Run(CommandLine line);

  bool QuitRequested() const { return quit_; }

  // A name that is not one of the commands is an error of its line, and the module is not called.
  void SetStrict(bool strict) { strict_ = strict; }

  // Without a writer, the 'picture' command fails with a clear reason.
  void SetPictureWriter(PictureWriter writer) { pictureWriter_ = std::move(writer); }

 private:
  struct ResolvedArt {
    ArtHandle handle = nullptr;
    std::string name;  // "" for no art
  };
  using Outcome = std::optional<std::string>;  // the reason a line cannot run
  std::optional<ResolvedArt> ResolveArt(const CommandLine& line, std::string& error) const;
  void RunModuleCommand(CommandLine line, const CommandInfo* info, const ResolvedArt& art);
  Outcome RunProgramCommand(const CommandLine& line, const ResolvedArt& art);

  // The program's own commands; each runs after its line has been echoed.
  Outcome About(const CommandLine& line, const ResolvedArt& art);
  Outcome List(const CommandLine& line, const ResolvedArt& art);
  Outcome Show(const CommandLine& line, const ResolvedArt& art);
  Outcome Picture(const CommandLine& line, const ResolvedArt& art);
  Outcome Help(const CommandLine& line, const ResolvedArt& art);
  Outcome Quit(const CommandLine& line, const ResolvedArt& art);

  sim::Host& host_;
  Printer& printer_;
  Warn warn_;
  PictureWriter pictureWriter_;
  bool quit_ = false;
  bool strict_ = false;
};

}  // namespace cli
