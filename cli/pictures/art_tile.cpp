#include "cli/pictures/art_tile.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cli/pictures/colours.h"
#include "cli/pictures/markup.h"

namespace cli {
namespace {

struct TypeShape {
  int16_t type;
  SampleShape shape;
};

// The sample document's type codes: 1 a group, 2 a path, 3 a compound path, 7 a text.
constexpr std::array kShapeOfType = {
    TypeShape{1, SampleShape::kGroup},
    TypeShape{2, SampleShape::kPath},
    TypeShape{3, SampleShape::kCompoundPath},
    TypeShape{7, SampleShape::kText},
};

// The id of each shape in TileDefinitions, by SampleShape.
constexpr std::array<std::string_view, 5> kShapeId = {"#g", "#p", "#r", "#t", "#o"};

// Wider strokes would cover the whole tile; the panel shows the true width.
constexpr double kWidestStrokeDrawn = 40;

constexpr std::array<std::string_view, 3> kCaps = {"butt", "round", "square"};
constexpr std::array<std::string_view, 3> kJoins = {"miter", "round", "bevel"};

void AppendPaint(std::string& out, const sim::PaintValue& paint, std::string_view shape) {
  const ShownColour colour = ShowColour(paint.isFill ? paint.fill.colour : paint.stroke.colour);
  if (colour.shown == ColourShown::kNone) return;
  const std::string ink = colour.shown == ColourShown::kColour ? colour.hex : "url(#u)";
  out += "<use href=\"";
  out += shape;
  if (paint.isFill) {
    out += "\" fill=\"" + ink + "\"/>";
    return;
  }
  const StrokeRecord& stroke = paint.stroke;
  const double width =
      std::clamp(std::isnan(stroke.width) ? 0.0 : double{stroke.width}, 0.0, kWidestStrokeDrawn);
  if (width == 0) {
    out += "\" fill=\"none\"/>";
    return;
  }
  out += "\" fill=\"none\" stroke=\"" + ink + "\" stroke-width=\"" + markup::Number(width) + "\"";
  if (stroke.cap > 0 && stroke.cap < static_cast<int32_t>(kCaps.size()))
    out += " stroke-linecap=\"" + std::string(kCaps[static_cast<std::size_t>(stroke.cap)]) + "\"";
  if (stroke.join > 0 && stroke.join < static_cast<int32_t>(kJoins.size()))
    out += " stroke-linejoin=\"" + std::string(kJoins[static_cast<std::size_t>(stroke.join)]) + "\"";
  // A limit under 1 is not valid in a picture; it means the same as 1 there: no miter past the line.
  const double limit = std::isnan(stroke.miterLimit) ? 4.0 : std::clamp(double{stroke.miterLimit}, 1.0, 1e4);
  if (limit != 4) out += " stroke-miterlimit=\"" + markup::Number(limit) + "\"";
  out += "/>";
}

}  // namespace

SampleShape SampleFor(int16_t type, bool hasChildren) {
  if (hasChildren) return SampleShape::kGroup;
  const auto* found = std::find_if(kShapeOfType.begin(), kShapeOfType.end(),
                                   [type](const TypeShape& entry) { return entry.type == type; });
  return found == kShapeOfType.end() ? SampleShape::kOther : found->shape;
}

std::string_view TileDefinitions() {
  return "<rect id=\"g\" x=\"6\" y=\"12\" width=\"88\" height=\"76\" rx=\"10\"/>"
         "<path id=\"p\" d=\"M50 6 94 38 77 92H23L6 38z\"/>"
         "<path id=\"r\" fill-rule=\"evenodd\" d=\"M8 50a42 42 0 1 0 84 0a42 42 0 1 0-84 0zM30 50a20 20 0 1 "
         "0 "
         "40 0a20 20 0 1 0-40 0z\"/>"
         "<path id=\"t\" fill-rule=\"evenodd\" d=\"M18 92 43 8H57L82 92H67L61 72H39L33 92zM43 58H57L50 "
         "32z\"/>"
         "<rect id=\"o\" x=\"12\" y=\"12\" width=\"76\" height=\"76\" rx=\"16\"/>"
         "<rect id=\"b\" width=\"100\" height=\"100\" fill=\"#fff\" stroke=\"#ccc\"/>"
         "<g id=\"gb\"><use href=\"#b\"/><use href=\"#g\" class=\"d\"/></g>"
         "<g id=\"pb\"><use href=\"#b\"/><use href=\"#p\" class=\"d\"/></g>"
         "<g id=\"rb\"><use href=\"#b\"/><use href=\"#r\" class=\"d\"/></g>"
         "<g id=\"tb\"><use href=\"#b\"/><use href=\"#t\" class=\"d\"/></g>"
         "<g id=\"ob\"><use href=\"#b\"/><use href=\"#o\" class=\"d\"/></g>"
         // The swatches of a panel: a fill's, a stroke's (a frame of its colour), no colour's.
         "<rect id=\"w\" width=\"11\" height=\"11\" stroke=\"#999\"/>"
         "<rect id=\"k\" x=\"2\" y=\"2\" width=\"7\" height=\"7\" fill=\"#fff\" stroke-width=\"3\"/>"
         "<g id=\"n\"><rect width=\"11\" height=\"11\" fill=\"#fff\" stroke=\"#999\"/>"
         "<path d=\"M0 11 11 0\" stroke=\"#d00\"/></g>"
         "<g id=\"c\"><rect x=\"28\" y=\"30\" width=\"16\" height=\"16\" rx=\"2\" fill=\"#8a8a8a\" "
         "stroke=\"#fff\" stroke-width=\"1.5\"/></g>"
         "<pattern id=\"u\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
         "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"#ddd\"/>"
         "<rect width=\"3\" height=\"6\" fill=\"#888\"/></pattern>";
}

void AppendTile(std::string& out, const sim::StyleValue& style, SampleShape shape) {
  const std::string_view id = kShapeId[static_cast<std::size_t>(shape)];
  // The tile's ground and the shape's outline as a faint guide, under everything: a tile that paints
  // nothing still shows its shape.
  out += "<use href=\"";
  out += id;
  out += "b\"/>";
  const auto count = static_cast<int32_t>(style.paints.size());
  // Index 0 is the top: drawn last. The contents sit just above the paint at their index.
  for (int32_t i = count; i >= 0; --i) {
    if (i < count && style.paints[static_cast<std::size_t>(i)].visible)
      AppendPaint(out, style.paints[static_cast<std::size_t>(i)], id);
    if (i == style.contents) out += "<use href=\"#c\"/>";
  }
}

}  // namespace cli
