// What a module still holds of the simulated host after a session: host strings, style parsers
// and suite acquisitions. Plain code, so the fuzzers and the soak share it with the tests.
#pragma once

#include <string>
#include <vector>

#include "sim/host.h"

namespace test_support {

// One readable line per kind of leftover ("2 host strings not disposed of", "suite \"AI Art Suite\"
// held 1 time(s)"); empty when everything was given back. Access holds are not included: the
// application-shutdown notification gives those back, and not every session sends it.
std::vector<std::string> Leftovers(sim::Host& host);

// The names of the suites the host still counts as held, in a fixed order.
std::vector<std::string> HeldSuites(sim::Host& host);

// The lines joined with "; ", for failure messages.
std::string Describe(const std::vector<std::string>& leftovers);

}  // namespace test_support
