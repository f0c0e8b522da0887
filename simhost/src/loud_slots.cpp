/*
 * Reports a call to a suite slot the host does not serve, naming suite and slot, then aborts.
 */
#include "loud_slots.h"

#include <cstdio>
#include <cstdlib>

namespace sim {

void FailUnservedSlot(const char* suite, int slot) {
  std::fprintf(stderr, "simulated host: slot %d of \"%s\" was called, but this host does not serve it\n",
               slot, suite);
  std::fflush(stderr);
  std::abort();
}

}  // namespace sim
