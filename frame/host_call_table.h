// The host functions the module calls, as constants made from the suite lists in host_interface.h:
// the simulated host serves and logs each under this suite name, slot and function name, and the
// tests and fuzzers make them fail by the same constants, so a slot number is written only in the list.
#pragma once

#include "frame/host_interface.h"

namespace host_calls {

// How a failing call answers: an error code, or 0 for a count or flag ("nothing there", "no").
enum class Answer { kCode, kCountOrFlag };
// Who owns what the call hands out.
enum class Output { kNoOutput, kCallerOwns, kHostOwns };

struct CallSite {
  const char* suite;
  int slot;
  const char* function;
  bool answersValue;  // a count or flag: a failing host answers 0 ("nothing there", "no")
  Output output;
};

// The basic table is not acquired by name; the call log and fault injection know it by this one.
inline constexpr char kBasicTableName[] = "basic";

#define SELVANE_CALL_SITE(S, place, slot, name, result, params, answer, output) \
  inline constexpr CallSite name{k##S##Name, S##_slot_##name, #name,            \
                                 Answer::k##answer == Answer::kCountOrFlag, Output::k##output};
#define SELVANE_SUITE_CALL_SITES(S, LIST) LIST(SELVANE_CALL_SITE, S)
SELVANE_CALLED_SUITES(SELVANE_SUITE_CALL_SITES)
#undef SELVANE_SUITE_CALL_SITES
#undef SELVANE_CALL_SITE

// Every call site, suite by suite in list order; the fuzzers' seeds index into this order.
#define SELVANE_CALL_SITE(S, place, slot, name, result, params, answer, output) name,
#define SELVANE_SUITE_CALL_SITES(S, LIST) LIST(SELVANE_CALL_SITE, S)
inline constexpr CallSite kAll[] = {SELVANE_CALLED_SUITES(SELVANE_SUITE_CALL_SITES)};
#undef SELVANE_SUITE_CALL_SITES
#undef SELVANE_CALL_SITE

}  // namespace host_calls
