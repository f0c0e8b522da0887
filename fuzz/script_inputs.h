// Selectors and argument texts for script messages, drawn from fuzzer bytes: mostly the real command
// names and the argument forms they decode, with the variants that must match nothing.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace fuzz {

// The command names of the command processor plus the two clipboard selectors.
inline constexpr const char* kScriptSelectors[] = {
    "getKeyObject",     "getArtType",           "getGraphicStyleName",   "addFill",
    "addStroke",        "removePaint",          "movePaintTop",          "movePaintUp",
    "movePaintBottom",  "movePaintDown",        "moveContentsTop",       "moveContentsBottom",
    "moveContentsUp",   "moveContentsDown",     "moveLastEffectToPaint", "focusPaint",
    "removeAllEffects", "removeEffectsOfPaint", "getStyleString",        "copyStyle",
    "pasteStyle"};

std::string PickSelector(FuzzedDataProvider& in);
std::string PickArgument(FuzzedDataProvider& in);

}  // namespace fuzz
