/*
 * Writes each printed event as one compact JSON object per line. It uses ordered_json, so keys
 * come out in the order they are built. Host calls reported between events collect in calls_.
 * StepBegins and CommandBegins clear that buffer, and Emit attaches it under "calls" only when
 * tracing, so a record carries just the calls made since the last begin or record. Quiet mode
 * leaves appearance and "unchanged" out of command records, and ShowsAppearance tells the runner
 * it need not read appearances.
 */
#include <nlohmann/json.hpp>

#include "cli/commands/command_table.h"
#include "cli/documents/document_saving.h"
#include "cli/printing/printing.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

// A missing optional becomes JSON null rather than an empty string, so readers can tell "no
// argument" apart from an empty one.
Json OptionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// One object per line; the host calls traced since the previous object travel with the next one.
class JsonPrinter final : public Printer {
 public:
  JsonPrinter(std::ostream& out, bool trace, bool quiet) : out_(out), trace_(trace), quiet_(quiet) {}

  // Calls collected before this step are dropped so they are not attached to the step's record.
  void StepBegins(std::string_view) override { calls_ = Json::array(); }
  void StepEnds(std::string_view step, HostError code) override {
    // Without tracing, steps produce no record at all, and the calls gathered for them are
    // discarded at the next begin.
    if (trace_) Emit(Json{{"step", step}, {"code", code}});
  }
  void HostCall(const sim::HostCall& call) override {
    calls_.push_back(Json{{"suite", call.suite},
                          {"slot", call.slot},
                          {"function", call.function},
                          {"args", call.args},
                          {"result", call.result}});
  }
  // Same reset as for steps, so a command's record lists only the calls made while that command
  // ran.
  void CommandBegins(const CommandLine&) override { calls_ = Json::array(); }
  void Command(const CommandOutcome& outcome) override {
    Json record{{"command", outcome.line.name},
                {"argument", OptionalText(outcome.line.argument)},
                {"art", ArtName(outcome.line.art)},
                {"code", outcome.code},
                {"result", outcome.answer}};
    if (!quiet_) {
      // When not quiet, "appearance" is always present (null for commands with no appearance).
      // "unchanged" appears only alongside a real appearance, so a reader can test for its
      // presence.
      record["appearance"] =
          outcome.appearance ? AppearanceToJson(*outcome.appearance, Detail::kFull) : Json(nullptr);
      if (outcome.appearance) record["unchanged"] = outcome.unchanged;
    }
    Emit(std::move(record));
  }
  void About(const std::vector<std::string>& alerts, HostError code) override {
    Emit(Json{{"command", "about"}, {"code", code}, {"alerts", alerts}});
  }
  void List(const sim::Document& document) override {
    Json arts = Json::array();
    for (ArtHandle art : document.Arts()) {
      const sim::ArtDescription& artDescription = document.DescriptionOf(art);
      // Each art names its parent by name, or null at top level, so the tree can be rebuilt from
      // the flat list.
      arts.push_back(Json{
          {"name", artDescription.name},
          {"type", artDescription.type},
          {"parent", artDescription.parent ? Json(document.NameOf(artDescription.parent)) : Json(nullptr)},
          {"layerGroup", artDescription.layerGroup},
          {"attributes", artDescription.attributes}});
    }
    Json selection = Json::array();
    for (ArtHandle art : document.Selection()) selection.push_back(document.NameOf(art));
    const ArtHandle key = document.KeyArt();
    Emit(Json{{"command", "list"},
              {"colourModel", document.ColourModel()},
              {"arts", arts},
              {"selection", selection},
              {"keyObject", key ? Json(document.NameOf(key)) : Json(nullptr)}});
  }
  void Show(const std::string& artName, const sim::StyleValue& appearance) override {
    Emit(Json{
        {"command", "show"}, {"art", artName}, {"appearance", AppearanceToJson(appearance, Detail::kFull)}});
  }
  void Help() override {
    Json commands = Json::array();
    for (const CommandInfo& info : Commands()) {
      commands.push_back(Json{{"name", info.name}, {"argument", info.argument}, {"summary", info.summary}});
    }
    Emit(Json{{"command", "help"}, {"commands", commands}});
  }
  void PictureWritten(const std::string& artName, const std::string& path) override {
    Emit(Json{{"command", "picture"}, {"art", artName}, {"file", path}});
  }
  bool ShowsAppearance() const override { return !quiet_; }

 private:
  // An empty name marks a command resolved to no art, so it becomes null just like an absent art.
  static Json ArtName(const std::optional<std::string>& art) {
    return art && !art->empty() ? Json(*art) : Json(nullptr);
  }

  void Emit(Json record) {
    // The collected calls are moved into the record and then reset explicitly, so the next record
    // never starts from a moved-from value.
    if (trace_) record["calls"] = std::move(calls_);
    calls_ = Json::array();
    // dump(-1) writes everything on one line; the replace handler substitutes invalid UTF-8
    // instead of throwing, so a bad byte in an answer cannot stop the output.
    out_ << record.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    // Flushing after each record makes every line available to a reader as soon as its event
    // happens.
    out_.flush();
  }

  std::ostream& out_;
  bool trace_;
  bool quiet_;
  Json calls_ = Json::array();
};

}  // namespace

std::unique_ptr<Printer> MakeJsonPrinter(std::ostream& out, bool trace, bool quiet) {
  return std::make_unique<JsonPrinter>(out, trace, quiet);
}

}  // namespace cli
