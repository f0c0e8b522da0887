// An art's appearance as a panel: one row per entry, in stack order, beside its tile.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/document.h"

namespace cli {

struct PanelRow {
  enum class Kind { kStyle, kEffect, kPaint, kContents };
  Kind kind = Kind::kStyle;
  std::string text;
  bool indented = false;  // an effect of a fill or stroke
  bool hidden = false;
  bool focus = false;
  std::optional<sim::PaintValue> paint;  // for the swatch of a fill or stroke row
  // Rows with equal keys look the same; a report marks the rows whose keys changed.
  std::string Key() const;
};

// The style's name, the effects before, each fill and stroke with its own effects and the contents
// row among them (top first), the effects after.
std::vector<PanelRow> PanelRows(const sim::StyleValue& style);

constexpr int kPanelRowHeight = 16;

// The panel's height for that many rows, its title included.
int PanelHeight(std::size_t rows);

// Appends the panel at the current origin: a title, then the rows; rows whose `changed` flag is set
// (when given) get a highlight. With no focus set, the topmost fill (stroke) is marked, as the host focuses
// it.
void AppendPanel(std::string& out, std::string_view title, const std::vector<PanelRow>& rows,
                 const std::vector<bool>* changed = nullptr);

// For each row of `before` and of `after`, whether it is not among the rows the two have in common,
// in the same order.
void MarkChangedRows(const std::vector<PanelRow>& before, const std::vector<PanelRow>& after,
                     std::vector<bool>& beforeChanged, std::vector<bool>& afterChanged);

}  // namespace cli
