// The script messages the benchmarks send.
#pragma once

#include <cstdint>
#include <span>

#include "bench/bench_session.h"

namespace bench {

enum class Before {
  kNothing,
  kCopy,               // the clipboard holds the art's style
  kCopyUnusableStyle,  // ... and the host no longer lets that style be applied: paste rebuilds it
};

struct BenchCommand {
  const char* label;  // the benchmark's name
  const char* selector;
  const char* argument;
  bool edits;     // changes the art's style, which is put back after every message
  bool toTarget;  // sent about the paste target rather than the styled art
  Before before;
};

std::span<const BenchCommand> Commands();
const BenchCommand* FindBenchCommand(const char* label);

// The art a command's messages address.
ArtHandle ArtFor(BenchSession& session, const BenchCommand& command);

// Makes the session ready for the command (the floor records the module doing the same).
void PrepareModule(BenchSession& session, const BenchCommand& command);

// The style for a benchmark size: 0 is the typical style, any other number a large style.
sim::StyleValue StyleOfSize(int32_t entries);

}  // namespace bench
