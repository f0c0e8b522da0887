/*
 * Runs one parsed command line against the simulated host. Run resolves the art the command
 * applies to: the named art, else the key art, else the first art. Commands of the program kind go
 * to RunProgramCommand, which checks the line against a fixed table and calls the matching member.
 * Every other name goes to RunModuleCommand, which passes it to the module through host_.Script
 * and hands the result to printer_. Errors come back as text, warnings go through warn_, and Quit
 * only sets quit_.
 */
#include "cli/session/command_runner.h"

#include <algorithm>

#include "cli/commands/argument_forms.h"
#include "cli/commands/command_table.h"
#include "cli/commands/nearest_name.h"
#include "cli/io/file_reading.h"

namespace cli {
namespace {

constexpr const char* kAboutEntryText = "Selvane...";

}  // namespace

std::string ArtSuggestion(const sim::Document& document, std::string_view name) {
  NearestName nearest(name);
  // Every art of the document is offered, so the suggestion is the nearest of all the names, or
  // empty when none is close.
  for (const ArtHandle art : document.Arts()) nearest.Offer(document.NameOf(art));
  return nearest.Suggestion();
}

std::optional<CommandRunner::ResolvedArt> CommandRunner::ResolveArt(const CommandLine& line,
                                                                    std::string& error) const {
  const sim::Document& document = host_.document();
  // An empty name after @ means no art: the handle stays null and the command runs without an art.
  if (line.art && line.art->empty()) return ResolvedArt{};
  if (line.art) {
    const ArtHandle handle = document.FindArt(*line.art);
    if (handle == nullptr) {
      error = "unknown art '" + Excerpt(*line.art) + "'";
      const std::string suggestion = ArtSuggestion(document, *line.art);
      error += suggestion.empty() ? " (the command 'list' shows the document's arts)" : "; " + suggestion;
      return std::nullopt;
    }
    return ResolvedArt{handle, *line.art};
  }
  // With no @art, the key art is used, then the first art. A document with no arts gives an empty
  // ResolvedArt, not an error.
  ArtHandle handle = document.KeyArt();
  if (handle == nullptr) handle = document.FirstArt();
  if (handle == nullptr) return ResolvedArt{};
  return ResolvedArt{handle, document.NameOf(handle)};
}

std::optional<std::string> CommandRunner::Run(CommandLine line) {
  const CommandInfo* info = FindCommand(line.name);
  // Only a strict run rejects an unknown name here. Otherwise the name falls through to
  // RunModuleCommand, which warns and sends it anyway.
  if (info == nullptr && strict_) {
    const std::string suggestion = CommandSuggestion(line.name);
    return "unknown command '" + Excerpt(line.name) + "'" +
           (suggestion.empty() ? " (the command 'help' lists them)" : "; " + suggestion);
  }
  std::string error;
  // The art is resolved before the command kind is checked, so an unknown @art fails even a
  // command that takes no art.
  const std::optional<ResolvedArt> art = ResolveArt(line, error);
  if (!art) return error;
  if (info != nullptr && info->kind == CommandKind::kProgram) return RunProgramCommand(line, *art);
  RunModuleCommand(std::move(line), info, *art);
  return std::nullopt;
}

void CommandRunner::RunModuleCommand(CommandLine line, const CommandInfo* info, const ResolvedArt& art) {
  // A name outside the table still goes to the module: it decides what the name means.
  const CommandKind kind = info != nullptr ? info->kind : CommandKind::kEdit;
  if (info == nullptr) {
    const std::string suggestion = CommandSuggestion(line.name);
    warn_("'" + Excerpt(line.name) + "' is not one of the module's commands; sent as it is" +
          (suggestion.empty() ? "" : "; " + suggestion));
  }
  if (info != nullptr) {
    if (const std::optional<std::string> warning = ArgumentWarning(*info, line.argument)) warn_(*warning);
  }

  CommandOutcome outcome;
  outcome.line = std::move(line);
  // The echoed line names the art actually used, so a line without @art is shown with the resolved
  // default. The name is empty when there is no art.
  outcome.line.art = art.name;
  printer_.CommandBegins(outcome.line);

  sim::Document& document = host_.document();
  // The appearance before and after is read only to be shown: a quiet run of many edits of a large
  // appearance does not copy it twice a line.
  const bool showsAppearance =
      kind == CommandKind::kEdit && art.handle != nullptr && printer_.ShowsAppearance();
  std::optional<sim::StyleValue> before =
      showsAppearance ? std::optional(document.StyleOf(art.handle)) : std::nullopt;
  static const std::string kNoArgument;
  // An absent argument is passed as the static empty string kNoArgument, so Script always receives
  // a string reference.
  const sim::ScriptResult result = host_.Script(outcome.line.name.c_str(), art.handle,
                                                outcome.line.argument ? *outcome.line.argument : kNoArgument);
  outcome.code = result.code;
  outcome.answer = result.output;
  // Edit and copy commands print no answer, and an unknown name counts as an edit.
  outcome.showsAnswer = kind != CommandKind::kEdit && kind != CommandKind::kCopy;
  if (before) {
    outcome.appearance = document.StyleOf(art.handle);
    // unchanged tells the printer that the edit left the appearance as it was before.
    outcome.unchanged = *outcome.appearance == *before;
    outcome.before = std::move(before);
  }
  printer_.Command(outcome);
}

CommandRunner::Outcome CommandRunner::RunProgramCommand(const CommandLine& line, const ResolvedArt& art) {
  struct ProgramCommand {
    std::string_view name;
    bool takesArt;
    bool takesArgument;  // and needs one
    Outcome (CommandRunner::*run)(const CommandLine&, const ResolvedArt&);
    std::string_view hint = {};  // after "takes no argument": what was likely meant
  };
  static constexpr ProgramCommand kProgramCommands[] = {
      {"about", false, false, &CommandRunner::About},
      {"list", false, false, &CommandRunner::List},
      {"show", true, false, &CommandRunner::Show, " (to write the art's picture: picture FILE @art)"},
      {"picture", true, true, &CommandRunner::Picture},
      {"help", false, false, &CommandRunner::Help},
      {"quit", false, false, &CommandRunner::Quit},
  };
  const auto* command = std::find_if(std::begin(kProgramCommands), std::end(kProgramCommands),
                                     [&](const ProgramCommand& c) { return c.name == line.name; });
  // Reached when the table marks a name as a program command but this list has no entry for it.
  if (command == std::end(kProgramCommands)) return "'" + line.name + "' is not handled by this program";
  if (line.argument && !command->takesArgument)
    return "'" + line.name + "' takes no argument" + std::string(command->hint);
  if (!line.argument && command->takesArgument) return "'" + line.name + "' needs a file name";
  // line.art is set even for a bare @, so a command that takes no art rejects it, even though it
  // resolved to no art.
  if (line.art && !command->takesArt) return "'" + line.name + "' takes no @art";
  // A command that takes an art fails here when the document has no arts or the line gave an empty
  // @.
  if (command->takesArt && art.handle == nullptr) return "'" + line.name + "' needs an art";
  // Only commands that take an art show it in their echo.
  CommandLine echoed = line;
  if (command->takesArt) echoed.art = art.name;
  printer_.CommandBegins(echoed);
  return (this->*command->run)(line, art);
}

CommandRunner::Outcome CommandRunner::About(const CommandLine&, const ResolvedArt&) {
  const std::vector<sim::MenuEntryInfo> entries = host_.state().MenuEntries();
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [](const sim::MenuEntryInfo& e) { return e.text == kAboutEntryText; });
  if (entry == entries.end())
    return std::string("the module installed no menu entry \"") + kAboutEntryText + "\"";
  // The count taken before the menu choice marks where the new alerts start. With 2 alerts before
  // and 3 after, only the third is passed to the printer.
  const std::size_t shown = host_.state().Alerts().size();
  const HostError code = host_.ChooseMenu(entry->handle);
  const std::vector<std::string>& alerts = host_.state().Alerts();
  printer_.About(std::vector<std::string>(alerts.begin() + static_cast<std::ptrdiff_t>(shown), alerts.end()),
                 code);
  return std::nullopt;
}

CommandRunner::Outcome CommandRunner::List(const CommandLine&, const ResolvedArt&) {
  printer_.List(host_.document());
  return std::nullopt;
}

CommandRunner::Outcome CommandRunner::Show(const CommandLine&, const ResolvedArt& art) {
  printer_.Show(art.name, host_.document().StyleOf(art.handle));
  return std::nullopt;
}

CommandRunner::Outcome CommandRunner::Picture(const CommandLine& line, const ResolvedArt& art) {
  if (!pictureWriter_) return std::string("pictures cannot be written here");
  // The table check only proves that an argument is present; an empty argument is refused here.
  if (line.argument->empty()) return std::string("'picture' needs a file name");
  // An error from the writer is returned as it is, and nothing is printed after the echo.
  if (const Outcome error = pictureWriter_(*line.argument, art.handle)) return error;
  printer_.PictureWritten(art.name, *line.argument);
  return std::nullopt;
}

CommandRunner::Outcome CommandRunner::Help(const CommandLine&, const ResolvedArt&) {
  printer_.Help();
  return std::nullopt;
}

CommandRunner::Outcome CommandRunner::Quit(const CommandLine&, const ResolvedArt&) {
  // Only quit_ is set; apart from the echo, nothing is printed.
  quit_ = true;
  return std::nullopt;
}

}  // namespace cli
