// Conversions between the UTF-8 text the module passes and the UTF-16 the host stores.
#pragma once

#include <string>
#include <string_view>

namespace sim {

// Each ill-formed sequence (maximal subpart) becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace sim
