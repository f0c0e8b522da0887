# Wine builds its private prefix the first time a program runs, which takes a while and starts
# background services. Two test programs starting at once on a fresh prefix race to build it, and a
# loaded machine can outrun a test's time limit meanwhile. Building the prefix here, once, when the
# project is configured, leaves the tests a ready one.
if(NOT SELVANE_WINE OR NOT DEFINED ENV{WINEPREFIX})
  return()
endif()
if(EXISTS "$ENV{WINEPREFIX}/system.reg")
  return()
endif()
find_program(SELVANE_WINESERVER NAMES wineserver wineserver64 HINTS /usr/lib/wine /usr/lib64/wine)
message(STATUS "Preparing the Wine prefix $ENV{WINEPREFIX}")
file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
# The services keep any inherited output open: they get none, or this step would wait on them. The
# wait for the server to end is bounded: a server kept running on purpose (`wineserver -p`) never ends,
# so such a server must be started after configuring (as .ci/windows does).
set(wait_for_services "")
if(SELVANE_WINESERVER)
  set(wait_for_services "; '${SELVANE_WINESERVER}' -w")
endif()
execute_process(
  COMMAND sh -c "'${SELVANE_WINE}' wineboot -i </dev/null >/dev/null 2>&1${wait_for_services}"
  RESULT_VARIABLE result
  TIMEOUT 600)
if(NOT EXISTS "$ENV{WINEPREFIX}/system.reg")
  message(FATAL_ERROR "Wine could not prepare its prefix $ENV{WINEPREFIX} (wineboot: ${result})")
endif()
