/*
 * Converts between UTF-8 and UTF-16 by hand, decoding to code points and encoding them again.
 * Ill-formed input is never rejected: each bad UTF-8 sequence and each unpaired surrogate becomes
 * U+FFFD, so both functions always return text.
 */
#include "utf.h"

#include <cstdint>

namespace sim {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Well-formed UTF-8 lead bytes: how many continuation bytes follow and the allowed range of the
// first of them (the later ones are always 80..BF). The narrowed ranges exclude overlong forms,
// surrogates and code points past U+10FFFF.
struct LeadByte {
  uint8_t first, last;
  int continuations;
  uint8_t secondLow, secondHigh;
};
constexpr LeadByte kLeadBytes[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

// Searches kLeadBytes in order and returns null for a byte in none of its ranges; that byte then
// becomes one U+FFFD on its own.
const LeadByte* FindLead(uint8_t byte) {
  for (const auto& lead : kLeadBytes) {
    if (byte >= lead.first && byte <= lead.last) return &lead;
  }
  return nullptr;
}

void AppendCodePoint(std::u16string& out, uint32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
    return;
  }
  // Splits the 20 bits above U+FFFF into two halves: U+1F600 becomes 0xF600, which gives D83D and
  // DE00.
  cp -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // UTF-16 never needs more units than the UTF-8 input has bytes, so this is enough room.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto byte = static_cast<uint8_t>(utf8[i]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++i;
      continue;
    }
    const LeadByte* lead = FindLead(byte);
    if (lead == nullptr) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits; the mask is 0x1F, 0x0F or 0x07 for one, two or three
    // continuations. C3 A9 gives 3, then (3 << 6) | 0x29 = U+00E9.
    uint32_t cp = byte & (0x3F >> lead->continuations);
    std::size_t next = i + 1;
    bool complete = true;
    for (int k = 0; k < lead->continuations; ++k, ++next) {
      const uint8_t low = k == 0 ? lead->secondLow : 0x80;
      const uint8_t high = k == 0 ? lead->secondHigh : 0xBF;
      if (next >= utf8.size() || static_cast<uint8_t>(utf8[next]) < low ||
          static_cast<uint8_t>(utf8[next]) > high) {
        complete = false;
        break;
      }
      cp = (cp << 6) | (static_cast<uint8_t>(utf8[next]) & 0x3F);
    }
    // An incomplete sequence consumes what was valid of it; the offending byte starts anew.
    if (complete) {
      AppendCodePoint(out, cp);
    } else {
      out.push_back(kReplacement);
    }
    // After a failure, next points at the offending byte, which is read again as a new start: a
    // two-continuation lead followed by 'A' yields U+FFFD, then 'A'.
    i = next;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  // Only a starting size, since one code unit can take up to three bytes.
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      // Recombines a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600,
      // which AppendUtf8 writes as four bytes.
      AppendUtf8(out, 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) +
                          (static_cast<uint32_t>(utf16[i + 1]) - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace sim
