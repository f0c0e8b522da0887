// Selectors and argument texts for script messages, drawn from fuzzer bytes: mostly the real command
// names and the argument forms they decode, with the variants that must match nothing.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <iterator>
#include <string>

#include "scripting/script_commands.h"

namespace fuzz {

// The module's command names, the clipboard's two included.
inline constexpr auto kScriptSelectors = [] {
  std::array<const char*, std::size(selvane::kScriptCommands)> names{};
  std::size_t i = 0;
#define SELVANE_FUZZ_SELECTOR(name, kind, body, argument, summary) names[i++] = name;
  SELVANE_SCRIPT_COMMANDS(SELVANE_FUZZ_SELECTOR)
#undef SELVANE_FUZZ_SELECTOR
  return names;
}();

std::string PickSelector(FuzzedDataProvider& in);
std::string PickArgument(FuzzedDataProvider& in);

}  // namespace fuzz
