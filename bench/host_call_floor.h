// The host-call floor: for each script command, the host calls the module makes for it, in the same
// order and with the same arguments, made straight on the host's tables with the least work around
// them. Timing it beside the module shows what the module itself adds to a message.
#pragma once

#include "bench/bench_session.h"

namespace bench {

// What a replay needs besides the host: the message's art and texts, and a clipboard of its own.
struct FloorState {
  const HostSuites* suites = nullptr;
  ArtHandle art = nullptr;  // set by the caller before each replay
  StringHandle input = nullptr;
  StringHandle* output = nullptr;
  ArtStyleHandle copiedStyle = nullptr;
  StyleParserHandle copiedParser = nullptr;
};

FloorState FloorFor(BenchSession& session);
// Gives back the clipboard parser a copy replay left.
void ReleaseFloor(FloorState& state);

using FloorReplay = void (*)(FloorState&, const char* selector);

// Any command the processor runs (queries and edits alike), keyed by the selector.
void ReplayStyleCommand(FloorState& state, const char* selector);
void ReplayCopyStyle(FloorState& state, const char* selector);
void ReplayPasteStyle(FloorState& state, const char* selector);

}  // namespace bench
