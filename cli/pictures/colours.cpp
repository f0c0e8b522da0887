#include "cli/pictures/colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace cli {
namespace {

constexpr int32_t kProcessKind = 1;  // cyan, magenta, yellow, black in percent
constexpr int32_t kRgbKind = 5;      // red, green, blue from 0 to 1
constexpr int32_t kNoColourKind = 6;

// A channel scaled to 0..1 from 0..`full`; NaN counts as 0.
double Unit(float channel, double full) {
  const double unit = static_cast<double>(channel) / full;
  return std::isnan(unit) ? 0.0 : std::clamp(unit, 0.0, 1.0);
}

std::string Hex(const std::array<double, 3>& rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(std::lround(rgb[0] * 255)),
                static_cast<unsigned>(std::lround(rgb[1] * 255)),
                static_cast<unsigned>(std::lround(rgb[2] * 255)));
  return text;
}

}  // namespace

ShownColour ShowColour(const ColourRecord& colour) {
  const float* c = colour.channel;
  switch (colour.kind) {
    case kProcessKind: {
      const double black = 1 - Unit(c[3], 100);
      return {ColourShown::kColour, Hex({(1 - Unit(c[0], 100)) * black, (1 - Unit(c[1], 100)) * black,
                                         (1 - Unit(c[2], 100)) * black})};
    }
    case kRgbKind:
      return {ColourShown::kColour, Hex({Unit(c[0], 1), Unit(c[1], 1), Unit(c[2], 1)})};
    case kNoColourKind:
      return {ColourShown::kNone, {}};
    default:
      return {ColourShown::kUnknown, {}};
  }
}

}  // namespace cli
