// The appearances the benchmarks run on.
#pragma once

#include <cstdint>

#include "sim/document.h"

namespace bench {

// What a script usually meets: a coloured fill and a stroke around the contents, one effect before
// them, one on the fill and one after them.
sim::StyleValue TypicalStyle();

// A style of `entries` description lines: a quarter pre effects, a quarter paint fields (fills and
// strokes taking turns), a quarter effects carried one by each paint field, the rest post effects.
sim::StyleValue LargeStyle(int32_t entries);

// The entries of a style as its description counts them: effects, fills and strokes.
int32_t EntriesOf(const sim::StyleValue& style);

}  // namespace bench
