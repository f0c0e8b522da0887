// A style parser the module made and must give back: one owner, disposed on every way out.
#pragma once

#include "frame/host_interface.h"

namespace ai {

class StyleParser {
 public:
  StyleParser() = default;
  // Takes over a parser made elsewhere.
  explicit StyleParser(StyleParserHandle parser) noexcept : parser_(parser) {}
  ~StyleParser() { Reset(); }
  StyleParser(StyleParser&& other) noexcept : parser_(other.Release()) {}
  // The parser held before is given back first, then the new one taken over.
  StyleParser& operator=(StyleParser&& other) noexcept;
  StyleParser(const StyleParser&) = delete;
  StyleParser& operator=(const StyleParser&) = delete;

  // Asks the host for a new empty parser; the host's code is the answer. Whatever handle the host
  // wrote is owned, a failed call included.
  static StyleParser Create(HostError* result);

  StyleParserHandle Get() const noexcept { return parser_; }
  // Hands the parser to a caller that keeps it past this owner.
  StyleParserHandle Release() noexcept;
  // Gives the parser back now: through the held parser suite, or, after an unload took the suites
  // while the host may still shut the plug-in down, through a hold of our own.
  void Reset() noexcept;

 private:
  StyleParserHandle parser_ = nullptr;
};

}  // namespace ai
