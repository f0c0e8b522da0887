// The host's reading of the number at the start of a text (what a module's index argument becomes),
// the way strtof does in the C locale, whatever locale the process runs in.
#pragma once

#include <optional>
#include <string_view>

namespace sim {

// Optional blanks, an optional sign, then a decimal or 0x-hexadecimal number, "inf", "infinity",
// "nan" or "nan(...)", case-insensitive; the rest of the text is ignored. Out-of-range numbers
// become infinity or zero of their sign. Nothing when no number starts the text.
std::optional<float> ParseLeadingReal(std::string_view text);

}  // namespace sim
