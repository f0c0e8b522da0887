// Comparing the caller and selector texts of a message with the texts the module knows.
#pragma once

#include <cstring>

// Most texts a message is tested against differ in their first byte, which is cheaper to look at than
// calling the library's comparison. A null text matches nothing.
inline bool SameText(const char* text, const char* expected) {
  return text != nullptr && text[0] == expected[0] && std::strcmp(text, expected) == 0;
}
