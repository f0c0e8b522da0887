// The host functions the fuzzers make fail: the fault-injection test's list, in its order, so a seed
// input picks the same call site as when it was found.
#pragma once

#include "frame/host_call_table.h"

namespace fuzz {

using host_calls::CallSite;
inline constexpr const auto& kCallSites = host_calls::kAll;

}  // namespace fuzz
