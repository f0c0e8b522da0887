// A paint's colour as a picture shows it: each colour kind of the document format turned into sRGB.
#pragma once

#include <string>

#include "frame/host_interface.h"

namespace cli {

enum class ColourShown {
  kColour,   // an sRGB colour
  kNone,     // kind 6: the paint paints nothing
  kUnknown,  // a kind whose channels mean nothing the program knows: shown with a grey hatch
};

struct ShownColour {
  ColourShown shown = ColourShown::kNone;
  std::string hex;  // "#rrggbb", or "#rgb" when that says the same, for kColour
};

// Kind 1: cyan, magenta, yellow and black in percent (0 to 100), converted without a colour profile:
//   R = 255 (1 - C/100)(1 - K/100), and so on for G with M and B with Y.
// Kind 5: red, green and blue from 0 to 1, taken as sRGB values.
// Kind 6: no colour. Any other kind: unknown. Channels outside their range are clamped.
ShownColour ShowColour(const ColourRecord& colour);

}  // namespace cli
