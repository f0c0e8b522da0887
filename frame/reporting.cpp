#include "frame/reporting.h"

#include <ctime>

#include "frame/suites.h"
#include "frame/borrowed_suite.h"

// Codes that are answers rather than failures, or that the host has already shown to the user.
const int32_t kSilentErrors[] = {
    0x464D543F,  // 'FMT?'
    0x52465345,  // 'RFSE'
    0x41465452,  // 'AFTR'
    0x56414C44,  // 'VALD'
    0x4D4F4F54,  // 'MOOT'
    0x54525348,  // 'TRSH'
    0x4348454B,  // 'CHEK'
    0x43484954,  // 'CHIT'
    0x544C544B,  // 'TLTK'
    0x70466C73,  // 'pFls'
    0x53214664,  // 'S!Fd'
    0x21416371,  // '!Acq'
    0x64735250,  // 'dsRP'
    0x736B7045,  // 'skpE'
    0x444F4E45,  // 'DONE'
    0x53544F50,  // 'STOP'
    361,        0,
};

bool IsSilentError(HostError code) {
  for (const int32_t* silent = kSilentErrors; *silent != 0; ++silent) {
    if (*silent == code) {
      return true;
    }
  }
  return false;
}

void ReportHostError(PluginRef /*pluginRef*/, HostError code) {
  if (IsSilentError(code)) {
    return;
  }
  // The module carries no texts for its codes, so there is nothing to show while the suite is held;
  // a suite the plug-in does not hold is borrowed and given back all the same.
  const ai::BorrowedSuite<UserSuite> user(gBasic, kUserSuiteName, kUserSuiteVersion, gUser);
}

namespace {

int64_t SystemCalendarSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

CalendarClock gCalendarClock = &SystemCalendarSeconds;

}  // namespace

int64_t CalendarSeconds() { return gCalendarClock(); }

void SetCalendarClock(CalendarClock clock) {
  gCalendarClock = clock != nullptr ? clock : &SystemCalendarSeconds;
}
