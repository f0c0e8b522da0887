// The terminal or console the program talks to; what differs between systems.
#pragma once

namespace cli {

// True only for a person's terminal or console window. A null device is not one: on Windows it is a
// character device too, and taking it for a console would start a prompt that reads nothing.
bool StandardInputIsTerminal();

// For the program's lifetime, the console shows and reads text as UTF-8, the encoding of documents,
// scripts and the module's answers. Where terminals already do (POSIX), it changes nothing.
class Utf8Console {
 public:
  Utf8Console();
  ~Utf8Console();
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  // The code pages to give back, 0 when unchanged. Only the Windows console has them, so elsewhere
  // they are never read.
  [[maybe_unused]] unsigned savedInput_ = 0;
  [[maybe_unused]] unsigned savedOutput_ = 0;
};

}  // namespace cli
