// The check a test makes after a session: the module gave back every host string, style parser
// and suite it took.
//
//   EXPECT_EQ(host.Shutdown(), 0);
//   EXPECT_TRUE(test_support::NothingHeld(host));
#pragma once

#include <gtest/gtest.h>

#include "sim/host.h"

namespace test_support {

::testing::AssertionResult NothingHeld(sim::Host& host);

}  // namespace test_support
