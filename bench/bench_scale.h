// The command-line program at scale: loading, naming arts, long quiet runs, many edits.
#pragma once

namespace bench {

void RegisterScale();

// selvane_bench --measure-child INPUT PROGRAM ARGS...: runs PROGRAM with INPUT on standard input and
// its output discarded, then prints its CPU seconds, peak resident kilobytes and exit status.
int MeasureChild(int argc, char** argv);

}  // namespace bench
