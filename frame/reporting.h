// Which failure codes reach the reporter, and the reporter itself.
#pragma once

#include <cstdint>

#include "frame/host_interface.h"

extern const int32_t kSilentErrors[];  // ends with a 0 entry

bool IsSilentError(HostError code);
void ReportHostError(PluginRef pluginRef, HostError code);

// Calendar time in whole seconds. Tests replace the clock so no test has to sleep.
using CalendarClock = int64_t (*)();
int64_t CalendarSeconds();
void SetCalendarClock(CalendarClock clock);  // null restores the system clock
