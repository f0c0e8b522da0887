/*
 * On POSIX, isatty decides the terminal question and Utf8Console does nothing.
 */
#include <unistd.h>

#include "cli/io/console.h"

namespace cli {

bool StandardInputIsTerminal() { return isatty(STDIN_FILENO) != 0; }

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

}  // namespace cli
