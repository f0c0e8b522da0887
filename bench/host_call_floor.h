// The host-call floor: for each script command, the host calls the module makes for it, in the same
// order and with the same arguments, made straight on the host's tables with the least work around
// them. Timing it beside the module shows what the module itself adds to a message.
#pragma once

#include "bench/bench_session.h"

namespace bench {

struct FloorState;
using FloorReplay = void (*)(FloorState&);

// What a replay needs besides the host: the message's art and texts, and a clipboard of its own.
struct FloorState {
  FloorReplay replay = nullptr;  // the command's replay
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

// The replay of the command a script selector names, chosen before any timing; null for none.
FloorReplay FloorReplayFor(const char* selector);

void ReplayCopyStyle(FloorState& state);
void ReplayPasteStyle(FloorState& state);

}  // namespace bench
