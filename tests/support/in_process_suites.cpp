/*
 * Points the module-wide gBasic at the current host's basic table and creates a SuiteSet with its
 * use count reset; destruction deletes it and clears gBasic.
 */
#include "support/in_process_suites.h"

#include "frame/suites.h"

namespace test_support {

InProcessSuites::InProcessSuites() {
  gBasic = sim::HostBasicTable();
  suites_ = new SuiteSet();
  suites_->ResetUseCount();
}

InProcessSuites::~InProcessSuites() {
  delete suites_;
  gBasic = nullptr;
}

HostError InProcessSuites::Error() const { return suites_->Error(); }

}  // namespace test_support
