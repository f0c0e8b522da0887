/*
 * Produces the readable form of a run. File-local helpers turn colours, effects, paints and style
 * names into text. TextPrinter writes each event to its stream as TextOptions decide, and the
 * public builders ResultCodeText, AnswerText, AppearanceText, DocumentText and HelpText return
 * strings that the printer and other callers share. The trace option governs only the step
 * headings; host calls are printed whenever they are reported. Quiet turns off the command echo
 * and, through ShowsAppearance, the reading of appearances after edits.
 */
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "cli/commands/command_table.h"
#include "cli/printing/printing.h"

namespace cli {
namespace {

// to_chars without a precision gives the shortest text that reads back to the same float, e.g.
// 0.5f → "0.5" and 1.0f → "1".
std::string Number(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string ColourText(const ColourRecord& colour) {
  // Only the kind is compared with NoColour, so a no-colour record prints as such whatever its
  // channels hold; any other colour reads like "kind 2 (0, 0.5, 1, 1)".
  if (colour.kind == sim::NoColour().kind) return "no colour";
  std::string text = "kind " + std::to_string(colour.kind) + " (";
  for (int i = 0; i < 4; ++i) text += (i ? ", " : "") + Number(colour.channel[i]);
  return text + ")";
}

std::string EffectsText(const std::vector<sim::EffectValue>& effects) {
  if (effects.empty()) return "none";
  std::string text;
  for (const sim::EffectValue& effect : effects) {
    // Each effect is marked + when visible and - when hidden, e.g. "+Blur, -(null name)".
    text += (text.empty() ? "" : ", ") + std::string(effect.visible ? "+" : "-") +
            (effect.nameIsNull ? "(null name)" : effect.name);
  }
  return text;
}

std::string PaintText(const sim::PaintValue& paint, bool focused) {
  std::string text = paint.isFill ? "fill" : "stroke";
  text += paint.visible ? ", visible, " : ", hidden, ";
  text += ColourText(paint.isFill ? paint.fill.colour : paint.stroke.colour);
  // Miter limit, cap and join are printed only when they differ from 4, 0 and 0, so a plain stroke
  // reads "stroke, visible, <colour>, width 1".
  if (!paint.isFill) {
    const StrokeRecord& stroke = paint.stroke;
    text += ", width " + Number(stroke.width);
    if (stroke.miterLimit != 4.0f) text += ", miter limit " + Number(stroke.miterLimit);
    if (stroke.cap != 0) text += ", cap " + std::to_string(stroke.cap);
    if (stroke.join != 0) text += ", join " + std::to_string(stroke.join);
  }
  // Overprint is read from whichever record the paint uses, and is printed only when nonzero.
  const int32_t overprint = paint.isFill ? paint.fill.overprint : paint.stroke.overprint;
  if (overprint != 0) text += ", overprint " + std::to_string(overprint);
  if (focused) text += ", focus";
  return text;
}

std::string StyleNameText(const sim::StyleValue& style) {
  // A named style is quoted; an unnamed one can still carry name text, which is then shown in
  // parentheses.
  if (!style.unnamed) return "\"" + style.name + "\"";
  return style.name.empty() ? "unnamed" : "unnamed (\"" + style.name + "\")";
}

class TextPrinter final : public Printer {
 public:
  TextPrinter(std::ostream& out, TextOptions options) : out_(out), options_(options) {}

  void StepBegins(std::string_view step) override {
    if (options_.trace) out_ << "-- " << step << "\n";
  }
  void StepEnds(std::string_view step, HostError code) override {
    if (options_.trace) out_ << "-- " << step << " answered " << ResultCodeText(code) << "\n";
  }
  void HostCall(const sim::HostCall& call) override {
    out_ << "   call " << call.suite << " #" << call.slot << " " << call.function << "(" << call.args
         << ") -> " << ResultCodeText(call.result) << "\n";
  }
  void CommandBegins(const CommandLine& line) override {
    // Echo is skipped when it is turned off or when quiet is on, so quiet wins over echo.
    if (!options_.echo || options_.quiet) return;
    // The place of a program's send() follows as a comment, so the echo still reads as a command line.
    out_ << "> " << FormatCommandLine(line) << (line.origin.empty() ? "" : "  # " + line.origin) << "\n";
  }
  void Command(const CommandOutcome& outcome) override {
    // An answer is printed when the command is expected to give one, and also when a command
    // expected to answer nothing did answer.
    if (outcome.showsAnswer || !outcome.answer.empty()) out_ << AnswerText(outcome.answer, options_.raw);
    if (outcome.code != 0) out_ << "result code " << ResultCodeText(outcome.code) << "\n";
    if (outcome.appearance) {
      // Assumes line.art holds a name whenever an appearance is present.
      out_ << ArtTitle(*outcome.line.art) << (outcome.unchanged ? " unchanged:\n" : " now:\n")
           << AppearanceText(*outcome.appearance);
    }
    out_.flush();
  }
  void About(const std::vector<std::string>& alerts, HostError code) override {
    if (alerts.empty()) out_ << "(no alert was shown)\n";
    // Each alert's lines are indented two spaces beneath an "alert:" heading.
    for (const std::string& alert : alerts) out_ << "alert:\n" << Indented(AnswerText(alert, options_.raw));
    if (code != 0) out_ << "result code " << ResultCodeText(code) << "\n";
  }
  void List(const sim::Document& document) override { out_ << DocumentText(document); }
  void Show(const std::string& artName, const sim::StyleValue& appearance) override {
    out_ << ArtTitle(artName) << ":\n" << AppearanceText(appearance);
  }
  void Help() override { out_ << HelpText(); }
  void PictureWritten(const std::string& artName, const std::string& path) override {
    out_ << "picture of " << ArtTitle(artName) << " written to " << path << "\n";
  }
  bool ShowsAppearance() const override { return !options_.quiet; }

 private:
  static std::string ArtTitle(const std::string& name) { return "'" + name + "'"; }
  static std::string Indented(const std::string& text) {
    std::string indented;
    std::istringstream lines(text);
    // getline drops each newline and one is added back per line; blank lines stay empty instead of
    // receiving trailing spaces.
    for (std::string line; std::getline(lines, line);) indented += (line.empty() ? "" : "  ") + line + "\n";
    return indented;
  }

  std::ostream& out_;
  TextOptions options_;
};

}  // namespace

std::string ResultCodeText(HostError code) {
  const auto bits = static_cast<uint32_t>(code);
  std::string chars;
  // Bytes are taken from the highest to the lowest. Only when all four are printable ASCII is the
  // code shown as four characters with its hex; 5 or -1 print as plain decimal.
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = static_cast<unsigned char>(bits >> shift);
    if (c >= 0x20 && c <= 0x7E) chars += static_cast<char>(c);
  }
  if (chars.size() != 4) return std::to_string(code);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", bits);
  return "'" + chars + "' (" + hex + ")";
}

std::string AnswerText(std::string_view answer, bool raw) {
  // Raw mode adds a newline even when the answer already ends with one.
  if (raw) return std::string(answer) + "\n";
  if (answer.empty()) return "(empty)\n";
  std::string text;
  for (char c : answer) {
    // CR becomes a newline and a tab becomes four spaces, so "a\tb\r" becomes "a    b\n" and no
    // extra newline is added.
    if (c == '\r') {
      text += '\n';
    } else if (c == '\t') {
      text += "    ";
    } else {
      text += c;
    }
  }
  // text is not empty here, because an empty answer returned above and every character adds at
  // least one.
  if (text.back() != '\n') text += '\n';
  return text;
}

std::string AppearanceText(const sim::StyleValue& style) {
  std::string text = "  style: " + StyleNameText(style) + "\n";
  text += "  pre effects: " + EffectsText(style.pre) + "\n";
  // The loop runs one step past the last paint so [contents] can come after it: with 2 paints and
  // contents 2, the marker follows [1]. A negative or larger index prints no marker.
  for (std::size_t i = 0; i <= style.paints.size(); ++i) {
    if (static_cast<int32_t>(i) == style.contents) text += "  [contents]\n";
    if (i == style.paints.size()) break;
    const sim::PaintValue& paint = style.paints[i];
    const auto index = static_cast<int32_t>(i);
    // A paint is marked as focus when its index matches focusFill for a fill or focusStroke for a
    // stroke.
    const bool focused = index == (paint.isFill ? style.focusFill : style.focusStroke);
    text += "  [" + std::to_string(i) + "] " + PaintText(paint, focused) + "\n";
    if (!paint.effects.empty()) text += "      effects: " + EffectsText(paint.effects) + "\n";
  }
  text += "  post effects: " + EffectsText(style.post) + "\n";
  return text;
}

// Deeper levels are not indented further, so a long chain of groups prints in size proportional to
// its number of arts; the level is written out instead.
constexpr std::size_t kMaxIndentedDepth = 16;

std::string DocumentText(const sim::Document& document) {
  std::map<ArtHandle, std::vector<ArtHandle>> children;
  // Top-level arts are grouped under the nullptr key. Each vector keeps document order; the map is
  // used only for lookup, so its pointer ordering does not matter.
  for (ArtHandle art : document.Arts()) children[document.DescriptionOf(art).parent].push_back(art);
  const auto& selection = document.Selection();
  const std::set<ArtHandle> selected(selection.begin(), selection.end());

  std::string text = "colour model " + std::to_string(document.ColourModel()) + "\n";
  // Depth first with a stack of its own: a chain of nested groups may be far deeper than the call stack.
  std::vector<std::pair<ArtHandle, std::size_t>> pending;
  const auto push = [&](ArtHandle parent, std::size_t depth) {
    const auto found = children.find(parent);
    if (found == children.end()) return;
    // Children are pushed in reverse so that popping from the back visits them in document order.
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) pending.emplace_back(*it, depth);
  };
  push(nullptr, 0);
  while (!pending.empty()) {
    const auto [art, depth] = pending.back();
    pending.pop_back();
    const sim::ArtDescription& artDescription = document.DescriptionOf(art);
    // Two spaces per level, capped at 32: depth 20 gets 32 spaces followed by "(level 20) ".
    text += std::string(2 * std::min(depth, kMaxIndentedDepth), ' ');
    if (depth > kMaxIndentedDepth) text += "(level " + std::to_string(depth) + ") ";
    text += artDescription.name + ": type " + std::to_string(artDescription.type);
    if (artDescription.layerGroup) text += ", layer group";
    // Bit 8 is shown as "fully selected" and any other bits as a number without it, so attributes
    // 12 prints ", fully selected, attributes 4".
    if ((artDescription.attributes & 8) != 0) text += ", fully selected";
    if ((artDescription.attributes & ~8) != 0)
      text += ", attributes " + std::to_string(artDescription.attributes & ~8);
    if (selected.contains(art)) text += ", selected";
    if (art == document.KeyArt()) text += ", key object";
    text += "\n";
    push(art, depth + 1);
  }

  std::string names;
  // The selection line follows selection order, not tree order.
  for (ArtHandle art : selection) names += (names.empty() ? "" : ", ") + document.NameOf(art);
  text += "selection: " + (names.empty() ? std::string("none") : names) + "\n";
  return text;
}

std::string HelpText() {
  std::string text =
      "A line is: command [argument] [@art]. Quote an argument or art name that has blanks.\n"
      "Without @art the key object is used, or the first art when there is none; a bare @ means no art.\n"
      "An index counts paints from 0 at the top; -1 is the last.\n";
  for (const CommandInfo& info : Commands()) {
    std::string head = "  " + std::string(info.name);
    if (!info.argument.empty()) head += " " + std::string(info.argument);
    // Pads each head to 42 columns with at least one space, so "  list" is padded to 42 while a
    // 45-character head gets one space.
    head.resize(std::max<std::size_t>(head.size() + 1, 42), ' ');
    text += head + std::string(info.summary) + "\n";
  }
  return text;
}

std::unique_ptr<Printer> MakeTextPrinter(std::ostream& out, TextOptions options) {
  return std::make_unique<TextPrinter>(out, options);
}

}  // namespace cli
