/*
 * Records a run as an HTML page while passing each event on to an optional Printer. CommandBegins
 * opens a list item for each command within the limits. Command, About, List, Show, Help and
 * PictureWritten append to that open item through AppendText and AppendFigure, and the next
 * CommandBegins or LineFailed closes it. Attach must come first for figures to choose their sample
 * shape by art type. Html can be called at any time: it closes an item still open in its output
 * without changing the report.
 */
#include "cli/pictures/run_report.h"

#include "cli/pictures/art_panel.h"
#include "cli/pictures/art_tile.h"
#include "cli/pictures/markup.h"
#include "cli/pictures/svg_picture.h"

namespace cli {
namespace {

constexpr int kFigureWidth = 440;

constexpr std::string_view kPageStyle =
    "body{font:14px sans-serif;margin:1.5em;color:#222}"
    "ol{padding-left:3.5em}li{margin:.4em 0}"
    "code{background:#f1f1f1;padding:1px 4px;white-space:pre-wrap}"
    "pre{margin:.25em 0;padding:.3em .6em;background:#f7f7f7;border-left:3px solid #ccc}"
    ".edit{display:flex;gap:1.5em;flex-wrap:wrap}figure{margin:.3em 0}figcaption{color:#666}"
    ".same{color:#666}.note{color:#666;font-style:italic}.fail{color:#b00000;font-weight:bold}"
    ".ok{color:#17651b;font-weight:bold}";

// "1 command", "3 edits".
std::string Plural(std::size_t count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

}  // namespace

RunReport::RunReport(Printer* shown, std::string title, ReportLimits limits)
    : shown_(shown), title_(std::move(title)), limits_(limits) {}

void RunReport::Attach(const sim::Document& document) {
  document_ = &document;
  groups_.clear();
  for (ArtHandle art : document.Arts()) {
    // Every art that is some art's parent counts as a group, whatever its type code.
    if (const ArtHandle parent = document.DescriptionOf(art).parent; parent != nullptr)
      groups_.insert(parent);
  }
}

void RunReport::Failed(std::string_view reason) { failure_ = reason; }

void RunReport::LineFailed(std::string_view reason) {
  EndCommand();
  // A failure gets its own item, which is checked only by Listing() and not by the command or byte
  // limits.
  if (!Listing()) return;
  items_ += "<li class=\"fail\">";
  markup::AppendEscaped(items_, reason);
  items_ += "</li>\n";
}

void RunReport::StepBegins(std::string_view step) {
  if (shown_) shown_->StepBegins(step);
}

void RunReport::StepEnds(std::string_view step, HostError code) {
  if (shown_) shown_->StepEnds(step, code);
}

void RunReport::HostCall(const sim::HostCall& call) {
  if (shown_) shown_->HostCall(call);
}

void RunReport::EndCommand() {
  if (open_) items_ += "</li>\n";
  open_ = false;
}

void RunReport::CommandBegins(const CommandLine& line) {
  if (shown_) shown_->CommandBegins(line);
  EndCommand();
  // Both limits are checked before this command is counted. The byte limit looks at the items
  // written so far, so the last item listed can pass it. Commands not listed are still counted,
  // for the note in Html.
  const bool listing = Listing() && listed_ < limits_.commands && items_.size() < limits_.bytes;
  ++commands_;
  if (!listing) return;
  ++listed_;
  items_ += "<li><code>";
  markup::AppendEscaped(items_, FormatCommandLine(line));
  items_ += "</code>";
  open_ = true;
}

void RunReport::AppendText(std::string_view label, std::string_view text) {
  // With no open item, as for a command past the limits, the text is dropped.
  if (!open_) return;
  if (!label.empty()) {
    items_ += " <span class=\"note\">";
    markup::AppendEscaped(items_, label);
    items_ += "</span>";
  }
  if (!text.empty()) {
    items_ += "<pre>";
    markup::AppendEscaped(items_, text);
    items_ += "</pre>";
  }
}

void RunReport::AppendFigure(const std::string& artName, const sim::StyleValue* before,
                             const sim::StyleValue& after) {
  if (!open_) return;
  // Figures past the limit are only counted, for the note at the top of the page.
  if (figures_ >= limits_.figures) {
    ++figuresLeftOut_;
    return;
  }
  ++figures_;
  PictureArt art;
  art.name = artName;
  if (document_ != nullptr) {
    if (const ArtHandle handle = document_->FindArt(artName); handle != nullptr) {
      art.type = document_->DescriptionOf(handle).type;
      // An art that is not found keeps the type and shape PictureArt starts with.
      art.shape = SampleFor(art.type, groups_.contains(handle));
    }
  }
  std::vector<bool> beforeChanged;
  std::vector<bool> afterChanged;
  // Without a before, both flag vectors stay empty and the figure gets no flags.
  if (before != nullptr) MarkChangedRows(PanelRows(*before), PanelRows(after), beforeChanged, afterChanged);
  const auto figure = [&](std::string_view caption, const sim::StyleValue& style,
                          const std::vector<bool>* changed) {
    art.style = style;
    std::string drawing;
    // The viewBox starts at -3 so the panel's highlight, drawn from x = -3, stays inside it.
    const int height = AppendArtFigure(drawing, art, changed) + 4;
    items_ += "<figure><figcaption>";
    items_ += caption;
    items_ += "</figcaption><svg width=\"" + std::to_string(kFigureWidth) + "\" height=\"" +
              std::to_string(height) + "\" viewBox=\"-3 -2 " + std::to_string(kFigureWidth) + " " +
              std::to_string(height) + "\" font-family=\"sans-serif\" font-size=\"12\">";
    items_ += drawing;
    items_ += "</svg></figure>";
  };
  items_ += "<div class=\"edit\">";
  if (before != nullptr) figure("before", *before, &beforeChanged);
  figure(before != nullptr ? "after (changed rows marked)" : "now", after,
         before != nullptr ? &afterChanged : nullptr);
  items_ += "</div>";
}

void RunReport::Command(const CommandOutcome& outcome) {
  // A printer that does not show appearances gets a copy with no appearance, no before, and
  // unchanged cleared.
  if (shown_ && !shown_->ShowsAppearance() && outcome.appearance) {
    CommandOutcome quiet = outcome;
    quiet.appearance.reset();
    quiet.before.reset();
    quiet.unchanged = false;
    shown_->Command(quiet);
  } else if (shown_) {
    shown_->Command(outcome);
  }
  // Edits and changes are counted even when the command is not listed; an edit that left the
  // appearance unchanged counts only as an edit.
  if (outcome.appearance) {
    ++edits_;
    if (!outcome.unchanged) ++changes_;
  }
  if (!open_) return;
  if (outcome.showsAnswer || !outcome.answer.empty())
    AppendText("answered", AnswerText(outcome.answer, false));
  if (outcome.code != 0) AppendText("result code " + ResultCodeText(outcome.code), "");
  if (!outcome.appearance) return;
  if (outcome.unchanged) {
    AppendText("unchanged", "");
  } else {
    AppendFigure(*outcome.line.art, outcome.before ? &*outcome.before : nullptr, *outcome.appearance);
  }
}

void RunReport::About(const std::vector<std::string>& alerts, HostError code) {
  if (shown_) shown_->About(alerts, code);
  // Alerts and the result code go into the item of the command now open.
  for (const std::string& alert : alerts) AppendText("alert", AnswerText(alert, false));
  if (code != 0) AppendText("result code " + ResultCodeText(code), "");
}

void RunReport::List(const sim::Document& document) {
  if (shown_) shown_->List(document);
  AppendText("", DocumentText(document));
}

void RunReport::Show(const std::string& artName, const sim::StyleValue& appearance) {
  if (shown_) shown_->Show(artName, appearance);
  AppendFigure(artName, nullptr, appearance);
}

void RunReport::Help() {
  if (shown_) shown_->Help();
  AppendText("printed the command list", "");
}

void RunReport::PictureWritten(const std::string& artName, const std::string& path) {
  if (shown_) shown_->PictureWritten(artName, path);
  AppendText("picture of '" + artName + "' written to " + path, "");
}

std::string RunReport::Html() const {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      // Nothing outside the page is needed, and nothing outside it may be loaded.
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
      "'unsafe-inline'\">\n"
      "<title>selvane-host: ";
  markup::AppendEscaped(page, title_);
  page += "</title>\n<style>" + std::string(kPageStyle) + std::string(PictureStyleRules()) +
          "</style>\n</head>\n<body>\n<h1>Run of <code>";
  markup::AppendEscaped(page, title_);
  page += "</code></h1>\n<p>" + Plural(commands_, "command") + ", " + Plural(edits_, "edit") + " (" +
          std::to_string(changes_) + " changed an appearance). ";
  page += failure_.empty() ? "<span class=\"ok\">The run succeeded.</span>"
                           : "<span class=\"fail\">The run failed; the report ends at the failure.</span>";
  page += "</p>\n";
  if (figuresLeftOut_ > 0) {
    page += "<p class=\"note\">Tiles and panels are drawn for the first " + std::to_string(limits_.figures) +
            " edits and shows; " + std::to_string(figuresLeftOut_) +
            " later ones are listed without them.</p>\n";
  }
  // The shapes every tile refers to, defined once for the page.
  page += "<svg width=\"0\" height=\"0\" style=\"position:absolute\" aria-hidden=\"true\"><defs>" +
          std::string(TileDefinitions()) + "</defs></svg>\n<ol>\n";
  page.reserve(page.size() + items_.size() + 1024);
  page += items_;
  // An item still open is closed only in the returned page, so later calls can keep appending to
  // it.
  if (open_) page += "</li>\n";
  page += "</ol>\n";
  // This is more only when the limits stopped the listing.
  if (commands_ > listed_) {
    page += "<p class=\"note\">The report lists the first " + std::to_string(listed_) + " commands; " +
            std::to_string(commands_ - listed_) + " more ran after them.</p>\n";
  }
  if (!failure_.empty()) {
    page += "<p class=\"fail\">Failed: ";
    markup::AppendEscaped(page, failure_);
    page += "</p>\n";
  }
  page += "</body>\n</html>\n";
  return page;
}

}  // namespace cli
