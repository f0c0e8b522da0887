#include <windows.h>

#include "cli/console.h"

namespace cli {

bool StandardInputIsTerminal() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) return false;
  // The console mode exists only for a console: NUL and serial ports are character devices without one.
  DWORD mode = 0;
  return GetFileType(input) == FILE_TYPE_CHAR && GetConsoleMode(input, &mode) != 0;
}

}  // namespace cli
