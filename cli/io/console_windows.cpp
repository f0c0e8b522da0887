#include <windows.h>

#include "cli/io/console.h"

namespace cli {

bool StandardInputIsTerminal() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) return false;
  // The console mode exists only for a console: NUL and serial ports are character devices without one.
  DWORD mode = 0;
  return GetFileType(input) == FILE_TYPE_CHAR && GetConsoleMode(input, &mode) != 0;
}

// The console window outlives the program: its code pages are given back as they were, so the
// user's next program in that window sees what it saw before.
Utf8Console::Utf8Console() {
  if (GetConsoleWindow() == nullptr) return;  // output goes to a file or pipe: bytes pass unchanged
  savedInput_ = GetConsoleCP();
  savedOutput_ = GetConsoleOutputCP();
  SetConsoleCP(CP_UTF8);
  SetConsoleOutputCP(CP_UTF8);
}

Utf8Console::~Utf8Console() {
  if (savedInput_ != 0) SetConsoleCP(savedInput_);
  if (savedOutput_ != 0) SetConsoleOutputCP(savedOutput_);
}

}  // namespace cli
