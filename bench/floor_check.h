// Makes sure each floor replay makes exactly the host calls the module makes for its command.
#pragma once

#include <iosfwd>

namespace bench {

// Compares, for every command on a typical, a contents-only and a small large style, the calls of one
// message from the module with those of one replay; writes each difference. True when all agree.
bool FloorMatchesModule(std::ostream& report);

}  // namespace bench
