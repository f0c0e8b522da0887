// Ctrl-C on Windows: the C runtime turns the console's Ctrl-C event into SIGINT for this handler.
#include <csignal>

#include "cli/io/interruption.h"

namespace cli {
namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
  interrupted = 1;
  std::signal(SIGINT, OnInterrupt);  // the runtime resets the handler before calling it
}

}  // namespace

void CatchInterrupts() { std::signal(SIGINT, OnInterrupt); }

bool Interrupted() { return interrupted != 0; }

void ForgetInterrupt() { interrupted = 0; }

void NoteInterrupt() { interrupted = 1; }

// Windows sends no signal for a closed pipe or a full disk: the write itself fails.
void IgnoreWriteFailureSignals() {}

}  // namespace cli
