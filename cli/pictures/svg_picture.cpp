/*
 * Builds one SVG picture of a document's arts. PictureArts turns the requested names, or every
 * art, into PictureArt records that carry each art's sample shape, nesting depth and style.
 * PictureSvg then stacks one figure per record from top to bottom. AppendArtFigure draws the tile
 * at the current origin and moves the panel to its right, returning the taller of the two so the
 * caller can advance its y. The page width comes from the deepest indent actually used, so the
 * rightmost panel always fits.
 */
#include "cli/pictures/svg_picture.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "cli/io/file_reading.h"
#include "cli/pictures/art_panel.h"
#include "cli/pictures/markup.h"

namespace cli {
namespace {

constexpr int kMargin = 10;
constexpr int kGap = 14;           // between a tile and its panel, and between two arts
constexpr int kLevelIndent = 24;   // per level of groups an art sits in
constexpr int kDeepestIndent = 8;  // deeper arts are not indented further
constexpr int kPanelWidth = 340;

}  // namespace

std::optional<std::string> PictureArts(const sim::Document& document, const std::vector<std::string>& names,
                                       std::vector<PictureArt>& arts) {
  const std::vector<ArtHandle> all = document.Arts();
  std::unordered_map<ArtHandle, int> depth;
  std::unordered_set<ArtHandle> parents;
  // A parent is always created before its children, so one pass in document order finds every depth.
  for (ArtHandle art : all) {
    const ArtHandle parent = document.DescriptionOf(art).parent;
    depth[art] = parent == nullptr ? 0 : depth[parent] + 1;
    // Arts that appear as someone's parent are groups; SampleFor receives this so a group gets its
    // own sample shape.
    if (parent != nullptr) parents.insert(parent);
  }
  std::vector<ArtHandle> chosen;
  for (const std::string& name : names) {
    const ArtHandle art = document.FindArt(name);
    if (art == nullptr) return "no art named '" + Excerpt(name) + "' in the document";
    chosen.push_back(art);
  }
  // The name loop did not run when no names were given, so chosen is still empty and simply
  // becomes every art.
  if (names.empty()) chosen = all;
  arts.clear();
  arts.reserve(chosen.size());
  for (ArtHandle art : chosen) {
    const sim::ArtDescription& description = document.DescriptionOf(art);
    // Depth is kept only for the whole-document picture; named arts are all drawn flush left at
    // depth 0.
    arts.push_back({description.name, description.type, SampleFor(description.type, parents.contains(art)),
                    names.empty() ? depth[art] : 0, document.StyleOf(art)});
  }
  return std::nullopt;
}

std::string_view PictureStyleRules() {
  return ".h{fill:#888;text-decoration:line-through}.f{font-weight:bold}"
         ".d{fill:none;stroke:#bbb;stroke-dasharray:3 3}";
}

int AppendArtFigure(std::string& out, const PictureArt& art, const std::vector<bool>* changed) {
  const std::vector<PanelRow> rows = PanelRows(art.style);
  AppendTile(out, art.style, art.shape);
  // Shifting by the tile width plus the gap puts the panel beside the tile rather than over it.
  out += "<g transform=\"translate(" + std::to_string(kTileSize + kGap) + " 0)\">";
  AppendPanel(out, art.name + "  (type " + std::to_string(art.type) + ")", rows, changed);
  out += "</g>";
  return std::max(kTileSize, PanelHeight(rows.size()));
}

std::string PictureSvg(const std::vector<PictureArt>& arts) {
  std::string body;
  int y = kMargin;
  int deepest = 0;
  for (const PictureArt& art : arts) {
    // Indent grows by 24 px per level and stops at 8 levels: depth 3 gives 72 px, and depth 20
    // gives 192 px, the same as depth 8.
    const int indent = std::min(art.depth, kDeepestIndent) * kLevelIndent;
    deepest = std::max(deepest, indent);
    body += "<g transform=\"translate(" + std::to_string(kMargin + indent) + " " + std::to_string(y) + ")\">";
    // The gap added after the last figure also serves as the bottom margin, because the final y
    // becomes the height.
    y += AppendArtFigure(body, art) + kGap;
    body += "</g>\n";
  }
  // An empty list still yields a valid picture: a placeholder line, with y going from 10 to 40.
  if (arts.empty()) {
    body += "<text x=\"10\" y=\"24\">(no arts)</text>";
    y += 30;
  }
  // Width is 2·10 + deepest + kTileSize + 14 + 340, so only the most indented figure decides how
  // wide the page is.
  const std::string width = std::to_string(2 * kMargin + deepest + kTileSize + kGap + kPanelWidth);
  const std::string height = std::to_string(y);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
      "\" font-family=\"sans-serif\" font-size=\"12\">\n<style>" + std::string(PictureStyleRules()) +
      "</style>\n<defs>" + std::string(TileDefinitions()) +
      "</defs>\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  // Reserves room for the body and the closing tag so the two appends below do not reallocate.
  svg.reserve(svg.size() + body.size() + 8);
  svg += body;
  svg += "</svg>\n";
  return svg;
}

}  // namespace cli
