/*
 * Helpers for suite calls: finding the current host, and turning arguments into the short texts
 * that the call log records.
 */
#include "suite_call.h"

#include <cstdio>
#include <cstdlib>

namespace sim {

Host& HostForCall(const char* suite, const char* function) {
  Host* host = Host::Current();
  if (host == nullptr) {
    std::fprintf(stderr, "simulated host: %s of \"%s\" called with no host running\n", function, suite);
    std::abort();
  }
  return *host;
}

std::string Quoted(const std::string& text) {
  constexpr std::size_t kLongest = 80;
  std::string quoted = "\"";
  // Copies at most 80 characters, and escapes add to that, so the result can run longer. A
  // 100-character text keeps its first 80 and ends in "...".
  for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
    const char c = text[i];
    if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else {
      quoted += c;
    }
  }
  if (text.size() > kLongest) quoted += "...";
  return quoted + "\"";
}

std::string Quoted(const char* text) { return text == nullptr ? "null" : Quoted(std::string(text)); }

std::string StringArg(const Host& host, const StringHandle* text) {
  if (text == nullptr) return "null";
  // "&null" marks a pointer to the null handle (the empty string), as distinct from a null
  // pointer.
  if (*text == nullptr) return "&null";
  return host.log().HandleName(*text) + " " + Quoted(host.state().TextOf(*text));
}

std::string OutArg(const void* out) { return out == nullptr ? "null" : "&"; }

std::string Join(std::initializer_list<std::string> parts) {
  std::string joined;
  for (const auto& part : parts) {
    // Tests the text built so far, so empty leading parts add no separator: Join({"", "a"}) gives
    // "a".
    if (!joined.empty()) joined += ", ";
    joined += part;
  }
  return joined;
}

}  // namespace sim
