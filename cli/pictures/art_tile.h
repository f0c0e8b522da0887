// An art's tile: a sample shape chosen by the art's type, painted as its appearance says.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sim/document.h"

namespace cli {

enum class SampleShape { kGroup, kPath, kCompoundPath, kText, kOther };

// An art with children is a group whatever its type code; otherwise the type decides.
SampleShape SampleFor(int16_t type, bool hasChildren);

// The tile's side, in the picture's units; a stroke width of 1 is one unit.
constexpr int kTileSize = 100;

// What every tile refers to, once per picture or page: the sample shapes, the contents mark and
// the hatch of an unknown colour kind, as the children of a <defs> element.
std::string_view TileDefinitions();

// Appends the tile with its top left corner at the current origin: the bottom paint first, the
// contents mark at its place among the paints, hidden paints and paints of no colour left out.
void AppendTile(std::string& out, const sim::StyleValue& style, SampleShape shape);

}  // namespace cli
