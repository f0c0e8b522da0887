// A suite acquired through the simulated host's basic table, exactly as the module acquires it,
// and released again when the holder goes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "sim/host.h"

namespace test_support {

template <class Suite>
class AcquiredSuite {
 public:
  AcquiredSuite(const char* name, int32_t version) : name_(name), version_(version) {
    const void* table = nullptr;
    const HostError result = sim::HostBasicTable()->AcquireHostSuite(name, version, &table);
    EXPECT_EQ(result, 0) << "acquiring " << name;
    suite_ = static_cast<const Suite*>(table);
  }
  ~AcquiredSuite() {
    if (suite_ != nullptr) sim::HostBasicTable()->ReleaseHostSuite(name_, version_);
  }
  AcquiredSuite(const AcquiredSuite&) = delete;
  AcquiredSuite& operator=(const AcquiredSuite&) = delete;

  const Suite* operator->() const { return suite_; }
  explicit operator bool() const { return suite_ != nullptr; }

 private:
  const char* name_;
  int32_t version_;
  const Suite* suite_ = nullptr;
};

}  // namespace test_support
