/*
 * Builds the basic table every message carries. Its acquire and release slots are logged like any
 * suite call and can be failed by an injected fault. Otherwise they pass the suite name and
 * version to the host state's suites record, whose answer becomes the slot's result.
 */
#include "served_suites.h"
#include "suite_call.h"

namespace sim {
namespace {

HostError AcquireHostSuite(const char* name, int32_t version, const void** suite) {
  SuiteCall call(host_calls::AcquireHostSuite, [&](const Host&) {
    return Join({Quoted(name), std::to_string(version), OutArg(suite)});
  });
  if (call.Injected()) return call.InjectedCode();
  return call.Done(call.state().suites.Acquire(name, version, suite));
}

HostError ReleaseHostSuite(const char* name, int32_t version) {
  SuiteCall call(host_calls::ReleaseHostSuite, [&](const Host&) {
    return Join({Quoted(name), std::to_string(version)});
  });
  if (call.Injected()) return call.InjectedCode();
  return call.Done(call.state().suites.Release(name, version));
}

const BasicTable kBasicTable = {AcquireHostSuite, ReleaseHostSuite};

}  // namespace

const BasicTable* HostBasicTable() { return &kBasicTable; }

}  // namespace sim
