// What standard input is connected to; the one question whose answer differs between systems.
#pragma once

namespace cli {

// True only for a person's terminal or console window. A null device is not one: on Windows it is a
// character device too, and taking it for a console would start a prompt that reads nothing.
bool StandardInputIsTerminal();

}  // namespace cli
