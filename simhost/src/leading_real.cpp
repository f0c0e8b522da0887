#include "sim/leading_real.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <system_error>

namespace sim {
namespace {

bool IsCBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigitOf(char c, int base) {
  const auto u = static_cast<unsigned char>(c);
  return base == 16 ? std::isxdigit(u) != 0 : (u >= '0' && u <= '9');
}

// The characters from_chars does not take that strtof does: a sign is handled by the caller, and a
// second sign means there is no number at all.
bool StartsWithSign(const char* first, const char* last) {
  return first != last && (*first == '+' || *first == '-');
}

// A pattern from_chars matched but could not represent: its decimal (or binary, for hexadecimal)
// exponent decides between overflow and underflow.
bool Overflows(const char* first, const char* last, int base) {
  long long leading = 0;  // digits before the point, leading zeros skipped
  long long zerosAfterPoint = 0;
  bool seenNonZero = false;
  bool afterPoint = false;
  const char exponentMark = base == 16 ? 'p' : 'e';
  const char* p = first;
  for (; p != last; ++p) {
    const char c = *p;
    if (c == '.') {
      afterPoint = true;
    } else if (IsDigitOf(c, base)) {
      if (!afterPoint && (seenNonZero || c != '0')) ++leading;
      if (afterPoint && !seenNonZero && c == '0') ++zerosAfterPoint;
      if (c != '0') seenNonZero = true;
    } else {
      break;
    }
  }
  long long exponent = 0;
  if (p != last && std::tolower(static_cast<unsigned char>(*p)) == exponentMark) {
    ++p;
    bool negative = false;
    if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
    for (; p != last && IsDigitOf(*p, 10); ++p) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (*p - '0');
    }
    if (negative) exponent = -exponent;
  }
  const long long digitScale = base == 16 ? 4 : 1;
  const long long magnitude = (leading > 0 ? leading : -zerosAfterPoint) * digitScale + exponent;
  return magnitude > 0;
}

// Parses [first, last) without sign; nothing if no number starts there.
std::optional<float> ParseUnsigned(const char* first, const char* last) {
  if (first == last || StartsWithSign(first, last)) return std::nullopt;
  float value = 0.0f;
  if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
    const char* digits = first + 2;
    const bool hasDigits =
        IsDigitOf(*digits, 16) || (*digits == '.' && digits + 1 != last && IsDigitOf(digits[1], 16));
    if (hasDigits) {
      const auto result = std::from_chars(digits, last, value, std::chars_format::hex);
      if (result.ec == std::errc{}) return value;
      if (result.ec == std::errc::result_out_of_range) {
        return Overflows(digits, result.ptr, 16) ? std::numeric_limits<float>::infinity() : 0.0f;
      }
    }
    // "0x" with no hexadecimal digits after it: the number is the "0".
  }
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc{}) return value;
  if (result.ec == std::errc::result_out_of_range) {
    return Overflows(first, result.ptr, 10) ? std::numeric_limits<float>::infinity() : 0.0f;
  }
  return std::nullopt;
}

}  // namespace

std::optional<float> ParseLeadingReal(std::string_view text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  while (first != last && IsCBlank(*first)) ++first;
  bool negative = false;
  if (StartsWithSign(first, last)) negative = *first++ == '-';
  const auto value = ParseUnsigned(first, last);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

}  // namespace sim
