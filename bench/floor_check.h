// Makes sure the floor replays exactly the host calls the module makes for each command.
#pragma once

#include <iosfwd>

namespace bench {

// For every command on a typical, a contents-only and a small large style, in a session of its own:
// records the module's messages, replays each one (the measured one twice, as the timing loop does)
// and compares the host's log of the replay with the module's, then checks that giving back leaves the
// host holding what it held before the replays. Writes each difference; true when all agree.
bool FloorMatchesModule(std::ostream& report);

}  // namespace bench
