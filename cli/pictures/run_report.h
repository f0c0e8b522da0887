// The HTML report of a run: each command sent, its answer, and for an edit the art's tile and panel
// before and after with the changed rows marked. It passes everything on to the printer that shows
// the run, and records as it goes, so a run that fails still has its report up to the failure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "cli/printing/printing.h"
#include "sim/document.h"

namespace cli {

// What keeps the page of a long run small enough for a browser.
struct ReportLimits {
  std::size_t commands = 20000;  // commands listed; the rest are counted in a note
  std::size_t figures = 200;     // commands whose tiles and panels are drawn; later ones are listed only
  std::size_t bytes = std::size_t{16} << 20;  // listing stops once the list is this long (`list` prints much)
};

class RunReport final : public Printer {
 public:
  // `shown` may be null: a run that prints nothing of its commands (a .js program).
  RunReport(Printer* shown, std::string title, ReportLimits limits = {});

  // The document the run works on, for the sample shape of each art; before the first command.
  void Attach(const sim::Document& document);
  // Marks the report as ended by a failure: the reason, as printed on standard error.
  void Failed(std::string_view reason);
  // A line that failed without ending the run (at the prompt): listed in its place.
  void LineFailed(std::string_view reason);

  std::string Html() const;

  void StepBegins(std::string_view step) override;
  void StepEnds(std::string_view step, HostError code) override;
  void HostCall(const sim::HostCall& call) override;
  void CommandBegins(const CommandLine& line) override;
  void Command(const CommandOutcome& outcome) override;
  void About(const std::vector<std::string>& alerts, HostError code) override;
  void List(const sim::Document& document) override;
  void Show(const std::string& artName, const sim::StyleValue& appearance) override;
  void Help() override;
  void PictureWritten(const std::string& artName, const std::string& path) override;
  bool ShowsAppearance() const override { return true; }

 private:
  bool Listing() const { return listed_ == commands_; }
  void AppendText(std::string_view label, std::string_view text);
  void AppendFigure(const std::string& artName, const sim::StyleValue* before, const sim::StyleValue& after);
  void EndCommand();

  Printer* shown_;
  std::string title_;
  ReportLimits limits_;
  const sim::Document* document_ = nullptr;
  std::unordered_set<ArtHandle> groups_;  // arts with children
  std::string items_;                     // the <li> elements so far
  bool open_ = false;                     // an <li> is not closed yet
  std::size_t commands_ = 0;
  std::size_t listed_ = 0;  // the first commands, up to the limits
  std::size_t edits_ = 0;
  std::size_t changes_ = 0;
  std::size_t figures_ = 0;
  std::size_t figuresLeftOut_ = 0;
  std::string failure_;
};

}  // namespace cli
