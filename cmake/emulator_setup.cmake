# How cross-built programs run here: under Wine, through a launcher that shares one Wine server between
# them (see run_windows_program.sh.in), in a prefix made ready when the project is configured.
if(NOT SELVANE_WINE)
  return()
endif()
find_program(SELVANE_WINESERVER NAMES wineserver wineserver64 HINTS /usr/lib/wine /usr/lib64/wine REQUIRED)
find_program(SELVANE_FLOCK flock REQUIRED)

# Targets take their emulator when they are made, so this is read before any of them.
configure_file(${CMAKE_CURRENT_LIST_DIR}/run_windows_program.sh.in ${CMAKE_BINARY_DIR}/run_windows_program
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                WORLD_EXECUTE @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/run_windows_program)

# Wine builds its private prefix the first time a program runs, which takes a while. Two programs
# starting at once on a fresh prefix race to build it, and a loaded machine can outrun a test's time
# limit meanwhile. Building the prefix here, once, leaves the tests a ready one.
if(NOT DEFINED ENV{WINEPREFIX} OR EXISTS "$ENV{WINEPREFIX}/system.reg")
  return()
endif()
message(STATUS "Preparing the Wine prefix $ENV{WINEPREFIX}")
file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
# Wine's services keep any inherited output open: they get none, or this step would wait on them. The
# prefix is written out when the server ends, a few seconds after the last program; that wait is
# bounded in case something keeps the server up.
execute_process(
  COMMAND sh -c "'${SELVANE_WINE}' wineboot -i </dev/null >/dev/null 2>&1; '${SELVANE_WINESERVER}' -w"
  RESULT_VARIABLE result
  TIMEOUT 600)
if(NOT EXISTS "$ENV{WINEPREFIX}/system.reg")
  message(FATAL_ERROR "Wine could not prepare its prefix $ENV{WINEPREFIX} (wineboot: ${result})")
endif()
