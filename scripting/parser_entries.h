// One entry of a parsed style by index: its handle, or null when the host gives none.
#pragma once

#include <cstdint>

#include "frame/host_interface.h"
#include "frame/suites.h"

namespace entries {

inline EffectHandle PreEffectAt(StyleParserHandle parser, int32_t index) {
  EffectHandle effect = nullptr;
  gArtStyleParser->PreEffectAt(parser, index, &effect);
  return effect;
}

inline EffectHandle PostEffectAt(StyleParserHandle parser, int32_t index) {
  EffectHandle effect = nullptr;
  gArtStyleParser->PostEffectAt(parser, index, &effect);
  return effect;
}

inline PaintFieldHandle PaintAt(StyleParserHandle parser, int32_t index) {
  PaintFieldHandle paint = nullptr;
  gArtStyleParser->PaintAt(parser, index, &paint);
  return paint;
}

inline EffectHandle PaintEffectAt(PaintFieldHandle paint, int32_t index) {
  EffectHandle effect = nullptr;
  gArtStyleParser->PaintEffectAt(paint, index, &effect);
  return effect;
}

}  // namespace entries
