/*
 * Reports failures to the host, except silent codes and quick repeats.
 */
#include "frame/plugin.h"
#include "frame/reporting.h"

void Plugin::OnMessageFailure(HostError code, const char* /*caller*/, const char* /*selector*/,
                              void* /*message*/) {
  if (IsSilentError(code)) {
    return;
  }
  const int64_t now = CalendarSeconds();
  // With a window of 5 and the last report at 100, the same code at 104 is dropped, and at 105 it
  // is reported.
  if (code == lastReportedCode && suppressRepeats != 0 && now < lastReportTime + repeatWindow) {
    return;
  }
  lastReportedCode = code;
  lastReportTime = now;
  ReportHostError(pluginRef, code);
}
