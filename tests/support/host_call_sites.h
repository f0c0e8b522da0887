// Every host function the module may call, by suite and slot: the fault-injection test makes each fail
// in turn and checks that no other is reached; the fuzzers pick from the same list.
#pragma once

#include "frame/host_call_table.h"

namespace test_support {

using host_calls::CallSite;
inline constexpr const auto& kKnownCallSites = host_calls::kAll;

}  // namespace test_support
