#include "cli/pictures/colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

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

// "#rrggbb", or "#rgb" when each channel's two digits are the same.
std::string Hex(const std::array<double, 3>& rgb) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::array<std::size_t, 3> bytes{};
  for (std::size_t i = 0; i < 3; ++i) bytes[i] = static_cast<std::size_t>(std::lround(rgb[i] * 255));
  const bool doubled =
      std::all_of(bytes.begin(), bytes.end(), [](std::size_t byte) { return byte % 17 == 0; });
  std::string text = "#";
  for (const std::size_t byte : bytes) {
    if (!doubled) text += kDigits[byte / 16];
    text += kDigits[byte % 16];
  }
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
