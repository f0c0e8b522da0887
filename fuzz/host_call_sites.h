// The host functions the fuzzers make fail: the fault-injection test's list, in its order, so a seed
// input picks the same call site as when it was found.
#pragma once

#include "support/host_call_sites.h"

namespace fuzz {

using test_support::CallSite;
inline constexpr const auto& kCallSites = test_support::kKnownCallSites;

}  // namespace fuzz
