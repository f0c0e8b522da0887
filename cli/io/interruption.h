// Ctrl-C ends a session the way the end of input does: the module is shut down properly and
// nothing is saved. The signal only sets a flag; the line reader and the command loop look at it.
#pragma once

namespace cli {

// Installs the handler for SIGINT. Reads that are waiting when it arrives return instead of resuming.
void CatchInterrupts();

bool Interrupted();

// For the prompt, where Ctrl-C clears the line instead of ending the session: the interruption is
// taken as handled. NoteInterrupt marks the session interrupted as the signal would.
void ForgetInterrupt();
void NoteInterrupt();

// Write failures are handled where they happen: a closed pipe or a file size limit must not end the
// program (by a signal, where the system sends one) before the module is shut down and a half-written
// file is removed.
void IgnoreWriteFailureSignals();

}  // namespace cli
