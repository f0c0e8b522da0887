/*
 * Escapes text for XML and HTML, and formats numbers for drawings. AppendEscaped walks the text
 * one UTF-8 sequence at a time through SequenceLength; it turns invalid sequences and disallowed
 * characters into U+FFFD and the five special characters into references. Escaped returns the same
 * result as a new string. Number rounds to hundredths and trims trailing zeros.
 */
#include "cli/pictures/markup.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace cli::markup {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence at the start of `text`, or 0; `code` gets its character.
std::size_t SequenceLength(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  // Lead bytes C0 and C1 are left out because they could only start overlong forms; bytes from F5
  // on would go past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    least = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text counts as invalid.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // Overlong forms are refused: E0 80 80 decodes to 0, which is under 0x800. Surrogates are
  // refused as well.
  return code < least || code > 0x10FFFF || surrogate ? 0 : length;
}

bool AllowedInXml(char32_t code) {
  if (code < 0x20) return code == '\t' || code == '\n' || code == '\r';
  return code != 0xFFFE && code != 0xFFFF;
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t length = SequenceLength(text, code);
    if (length == 0 || !AllowedInXml(code)) {
      out += kReplacement;
      // An invalid sequence consumes only its first byte, so the next character is read afresh:
      // "\xC3(" gives U+FFFD then "(".
      text.remove_prefix(length == 0 ? 1 : length);
      continue;
    }
    switch (code) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out.append(text.data(), length);
    }
    text.remove_prefix(length);
  }
}

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscaped(out, text);
  return out;
}

std::string Number(double value) {
  if (!std::isfinite(value)) return "0";
  // 2.345 gives round(234.5) / 100 = 2.35.
  const double rounded = std::round(value * 100) / 100;
  char text[32];
  // A value that rounds to zero, such as -0.001, is written as 0.0 so no "-0" appears. Whole
  // values get no decimals.
  const auto result = std::to_chars(text, text + sizeof text, rounded == 0 ? 0.0 : rounded,
                                    std::chars_format::fixed, std::trunc(rounded) == rounded ? 0 : 2);
  std::string number(text, result.ptr);
  // Trailing zeros go, and then the point if nothing follows it: "2.50" becomes "2.5".
  if (number.find('.') != std::string::npos) {
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
  }
  return number;
}

}  // namespace cli::markup
