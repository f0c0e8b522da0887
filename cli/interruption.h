// Ctrl-C ends a session the way the end of input does: the module is shut down properly and
// nothing is saved. The signal only sets a flag; the line reader and the command loop look at it.
#pragma once

namespace cli {

// Installs the handler for SIGINT. Reads that are waiting when it arrives return instead of resuming.
void CatchInterrupts();

bool Interrupted();

}  // namespace cli
