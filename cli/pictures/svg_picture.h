// The picture of a document's arts: for each art a tile and its appearance panel, in one SVG file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/pictures/art_tile.h"
#include "sim/document.h"

namespace cli {

struct PictureArt {
  std::string name;
  int16_t type = 1;
  SampleShape shape = SampleShape::kOther;
  int depth = 0;  // how many groups it sits in
  sim::StyleValue style;
};

// The arts of the document in document order, or only those named (in the order named); a name the
// document does not have gives the error text instead.
std::optional<std::string> PictureArts(const sim::Document& document, const std::vector<std::string>& names,
                                       std::vector<PictureArt>& arts);

// One self-contained SVG file: no external file, font or script is needed to show it.
std::string PictureSvg(const std::vector<PictureArt>& arts);

// The styles shared by SVG pictures and HTML pages.
std::string_view PictureStyleRules();

// Appends one art's tile and panel at the current origin; returns the height they take.
int AppendArtFigure(std::string& out, const PictureArt& art, const std::vector<bool>* changed = nullptr);

}  // namespace cli
