/*
 * Builds the rows of an art's appearance panel from a style value, draws them as SVG text with
 * colour swatches, and marks which rows differ between two appearances. PanelRows flattens a style
 * in stack order: the name, the effects before, each paint followed by its own effects with the
 * contents row at its index, then the effects after. Each paint row keeps its paint, so
 * AppendPanel can place a swatch defined once elsewhere. MarkChangedRows compares rows by Key,
 * sets aside the rows both lists start and end with, and runs a longest common subsequence over
 * the middle when it fits the cell budget.
 */
#include "cli/pictures/art_panel.h"

#include <algorithm>
#include <cstdint>

#include "cli/pictures/colours.h"
#include "cli/pictures/markup.h"

namespace cli {
namespace {

constexpr int kIndent = 16;
constexpr int kTextAfterSwatch = 16;
// The most cells n times m allowed for the subsequence table; 512 rows against 512 rows is exactly
// 262144 and still passes.
constexpr std::size_t kMostDiffCells = std::size_t{1} << 18;

std::string StyleNameText(const sim::StyleValue& style) {
  // A named style shows its name quoted; an unnamed one shows its name in brackets only when it is
  // not empty.
  if (!style.unnamed) return "style \"" + style.name + "\"";
  return style.name.empty() ? "unnamed style" : "unnamed style (\"" + style.name + "\")";
}

PanelRow TextRow(PanelRow::Kind kind, std::string text) {
  PanelRow row;
  row.kind = kind;
  row.text = std::move(text);
  return row;
}

void AddEffects(std::vector<PanelRow>& rows, const std::vector<sim::EffectValue>& effects, bool indented) {
  for (const sim::EffectValue& effect : effects) {
    PanelRow row;
    row.kind = PanelRow::Kind::kEffect;
    // A null name and an empty one are told apart: an empty name gives just "fx ".
    row.text = "fx " + (effect.nameIsNull ? std::string("(null name)") : effect.name);
    row.indented = indented;
    row.hidden = !effect.visible;
    rows.push_back(std::move(row));
  }
}

std::string PaintText(const sim::PaintValue& paint, std::size_t index) {
  // For example, a stroke at index 1 of width 2.5 with kind 6 gives "[1] Stroke 2.5 pt, no
  // colour"; a fill with a known colour gives only "[0] Fill", since its swatch shows the colour.
  std::string text = "[" + std::to_string(index) + "] " + (paint.isFill ? "Fill" : "Stroke");
  const ColourRecord& colour = paint.isFill ? paint.fill.colour : paint.stroke.colour;
  if (!paint.isFill) text += " " + markup::Number(paint.stroke.width) + " pt";
  switch (ShowColour(colour).shown) {
    case ColourShown::kNone:
      text += ", no colour";
      break;
    case ColourShown::kUnknown:
      text += ", colour kind " + std::to_string(colour.kind);
      break;
    case ColourShown::kColour:
      break;
  }
  return text;
}

// The swatches are defined once (TileDefinitions); a row places one and gives it its colour.
void AppendSwatch(std::string& out, const sim::PaintValue& paint, int y) {
  const ShownColour colour = ShowColour(paint.isFill ? paint.fill.colour : paint.stroke.colour);
  // The string closes the href value itself, so "<use href=\"#n" + at makes a complete href="#n"
  // followed by the y attribute.
  const std::string at = "\" y=\"" + std::to_string(y) + "\"";
  if (colour.shown == ColourShown::kNone) {
    out += "<use href=\"#n" + at + "/>";
    return;
  }
  // A colour of unknown kind is drawn with the hatch pattern "u" instead of a hex value.
  const std::string ink = colour.shown == ColourShown::kColour ? colour.hex : "url(#u)";
  out += paint.isFill ? "<use href=\"#w" + at + " fill=\"" + ink + "\"/>"
                      : "<use href=\"#k" + at + " stroke=\"" + ink + "\"/>";
}

}  // namespace

std::string PanelRow::Key() const {
  // Two rows get equal keys only when kind, hidden, focus, indentation and text all match.
  std::string key = std::to_string(static_cast<int>(kind)) + (hidden ? "-" : "+") + (focus ? "*" : " ") +
                    (indented ? ">" : " ") + text;
  if (kind == Kind::kPaint) {
    // The index moves with every reorder; what the row paints is what tells it apart.
    key.erase(key.find('['), key.find(']') - key.find('[') + 1);
    // The hex is empty for no colour and for an unknown kind; two unknown kinds are then told
    // apart only by the "colour kind" part of the text.
    key += paint->isFill ? ShowColour(paint->fill.colour).hex : ShowColour(paint->stroke.colour).hex;
    if (!paint->isFill) {
      // Cap, join and miter limit are not in the text, but they change the drawing, so they go
      // into the key.
      key += "/" + std::to_string(paint->stroke.cap) + "/" + std::to_string(paint->stroke.join) + "/" +
             markup::Number(paint->stroke.miterLimit);
    }
  }
  return key;
}

std::vector<PanelRow> PanelRows(const sim::StyleValue& style) {
  std::vector<PanelRow> rows;
  rows.push_back(TextRow(PanelRow::Kind::kStyle, StyleNameText(style)));
  AddEffects(rows, style.pre, false);
  // With no focus set, the host gives it to the topmost fill or stroke.
  const auto focused = [&style](int32_t set, bool fill) {
    // A negative focus means none is set. The fallback is the index of the first paint of that
    // kind, or -1 when there is none.
    if (set >= 0) return set;
    const auto top = std::find_if(style.paints.begin(), style.paints.end(),
                                  [fill](const sim::PaintValue& paint) { return paint.isFill == fill; });
    return top == style.paints.end() ? -1 : static_cast<int32_t>(top - style.paints.begin());
  };
  const int32_t focusFill = focused(style.focusFill, true);
  const int32_t focusStroke = focused(style.focusStroke, false);
  // The loop runs one step past the last paint, so a contents index equal to the number of paints
  // puts the contents row after them all. A negative index or one past that adds no contents row.
  for (std::size_t i = 0; i <= style.paints.size(); ++i) {
    if (static_cast<int32_t>(i) == style.contents)
      rows.push_back(TextRow(PanelRow::Kind::kContents, "Contents"));
    if (i == style.paints.size()) break;
    const sim::PaintValue& paint = style.paints[i];
    PanelRow row;
    row.kind = PanelRow::Kind::kPaint;
    row.text = PaintText(paint, i);
    row.hidden = !paint.visible;
    // Each paint is compared with the focus of its own kind. For paints [stroke, fill, fill] with
    // no focus set, focusStroke is 0 and focusFill is 1, so rows 0 and 1 are marked.
    row.focus = static_cast<int32_t>(i) == (paint.isFill ? focusFill : focusStroke);
    row.paint = paint;
    rows.push_back(std::move(row));
    AddEffects(rows, paint.effects, true);
  }
  AddEffects(rows, style.post, false);
  return rows;
}

// One extra row holds the title, plus 6 units of margin: 3 rows give 4 × 16 + 6 = 70.
int PanelHeight(std::size_t rows) { return static_cast<int>(rows + 1) * kPanelRowHeight + 6; }

void AppendPanel(std::string& out, std::string_view title, const std::vector<PanelRow>& rows,
                 const std::vector<bool>* changed) {
  out += "<text y=\"12\" class=\"f\">";
  markup::AppendEscaped(out, title);
  out += "</text>";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PanelRow& row = rows[i];
    // Row 0 sits below the title line, so its top is at 18.
    const int top = static_cast<int>(i + 1) * kPanelRowHeight + 2;
    // When given, `changed` needs an entry for every row.
    if (changed != nullptr && (*changed)[i]) {
      out += "<rect class=\"m\" x=\"-3\" y=\"" + std::to_string(top) + "\" width=\"320\" height=\"" +
             std::to_string(kPanelRowHeight) + "\" fill=\"#ffe27a\"/>";
    }
    int x = row.indented ? kIndent : 0;
    if (row.paint) {
      AppendSwatch(out, *row.paint, top + 2);
      x += kTextAfterSwatch;
    }
    out += "<text";
    if (x != 0) out += " x=\"" + std::to_string(x) + "\"";
    out += " y=\"" + std::to_string(top + 12) + "\"";
    if (row.hidden) out += " class=\"h\"";
    out += ">";
    markup::AppendEscaped(out, row.text);
    if (row.hidden) out += " (hidden)";
    if (row.focus) out += " <tspan class=\"f\">(focus)</tspan>";
    out += "</text>";
  }
}

void MarkChangedRows(const std::vector<PanelRow>& before, const std::vector<PanelRow>& after,
                     std::vector<bool>& beforeChanged, std::vector<bool>& afterChanged) {
  std::vector<std::string> a;
  std::vector<std::string> b;
  for (const PanelRow& row : before) a.push_back(row.Key());
  for (const PanelRow& row : after) b.push_back(row.Key());
  // Every row starts marked; the loops below clear those the two lists share.
  beforeChanged.assign(a.size(), true);
  afterChanged.assign(b.size(), true);
  // The rows both lists start and end with are unchanged.
  std::size_t start = 0;
  while (start < a.size() && start < b.size() && a[start] == b[start]) ++start;
  std::size_t end = 0;
  // The suffix is counted only over rows not already in the prefix. For a = [X, Y] and b = [X, Y,
  // Y], start is 2 and end stays 0, so b's last Y stays marked.
  while (end < a.size() - start && end < b.size() - start && a[a.size() - 1 - end] == b[b.size() - 1 - end])
    ++end;
  for (std::size_t i = 0; i < start; ++i) beforeChanged[i] = afterChanged[i] = false;
  for (std::size_t i = 0; i < end; ++i)
    beforeChanged[a.size() - 1 - i] = afterChanged[b.size() - 1 - i] = false;
  // Between them, a longest common subsequence: a moved row is marked, the rows it passed are not.
  // Its table grows with the square of the rows, so a huge appearance keeps the whole middle marked.
  const std::size_t n = a.size() - start - end;
  const std::size_t m = b.size() - start - end;
  // When one middle is empty, every row in the other middle stays marked. When the table would
  // pass the budget, both middles stay marked.
  if (n == 0 || m == 0 || n * m > kMostDiffCells) return;
  std::vector<uint32_t> length((n + 1) * (m + 1), 0);
  const auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
  // length at (i, j) is the longest common subsequence of the middles from i and from j on. It is
  // filled from the back; row n and column m stay 0.
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      length[at(i, j)] = a[start + i] == b[start + j] ? length[at(i + 1, j + 1)] + 1
                                                      : std::max(length[at(i + 1, j)], length[at(i, j + 1)]);
    }
  }
  // Matching keys are cleared on both sides. Otherwise the walk skips the side that keeps the
  // longer subsequence, and skips the `before` row on a tie. For middles [P, Q] and [Q, P], it
  // skips P, matches Q, and leaves only P marked on each side.
  for (std::size_t i = 0, j = 0; i < n && j < m;) {
    if (a[start + i] == b[start + j]) {
      beforeChanged[start + i++] = false;
      afterChanged[start + j++] = false;
    } else if (length[at(i + 1, j)] >= length[at(i, j + 1)]) {
      ++i;
    } else {
      ++j;
    }
  }
}

}  // namespace cli
