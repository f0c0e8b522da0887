/*
 * Turns the leftover lines into a gtest assertion result, so one failed check prints every kind of
 * leftover in a single message.
 */
#include "support/nothing_held.h"

#include "support/leftovers.h"

namespace test_support {

::testing::AssertionResult NothingHeld(sim::Host& host) {
  const std::vector<std::string> leftovers = Leftovers(host);
  if (leftovers.empty()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the module still holds: " << Describe(leftovers);
}

}  // namespace test_support
