// Runs module code inside the test process against the current simulated host, as white-box
// tests need: the module-wide gBasic points at the host's basic table and, while an
// InProcessSuites lives, every suite of the import tables is held in the module-wide pointers.
#pragma once

#include "frame/host_interface.h"
#include "sim/host.h"

class SuiteSet;

namespace test_support {

class InProcessSuites {
 public:
  InProcessSuites();  // check Error() before relying on the suites
  ~InProcessSuites();
  InProcessSuites(const InProcessSuites&) = delete;
  InProcessSuites& operator=(const InProcessSuites&) = delete;

  HostError Error() const;

 private:
  SuiteSet* suites_;
};

}  // namespace test_support
