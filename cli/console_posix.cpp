/*
 * isatty is nonzero only for a terminal, so pipes and /dev/null give false.
 */
#include <unistd.h>

#include "cli/console.h"

namespace cli {

bool StandardInputIsTerminal() { return isatty(STDIN_FILENO) != 0; }

}  // namespace cli
