# The module: frame/, support/, shell/, scripting/ and resources/. Standard library only.

file(GLOB SELVANE_MODULE_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/frame/*.cpp
  ${PROJECT_SOURCE_DIR}/support/*.cpp
  ${PROJECT_SOURCE_DIR}/shell/*.cpp
  ${PROJECT_SOURCE_DIR}/scripting/*.cpp)
list(FILTER SELVANE_MODULE_SOURCES EXCLUDE REGEX ".*/frame/plugin_main\\.cpp$")

# Compiled once, used by the module and by tests that reach inside it.
add_library(selvane_objects OBJECT ${SELVANE_MODULE_SOURCES})
target_include_directories(selvane_objects PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(selvane_objects PRIVATE selvane_warnings)
set_target_properties(selvane_objects PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)

# Internal view of the module for white-box tests (the reporter's clock, the error type).
add_library(selvane_internal STATIC $<TARGET_OBJECTS:selvane_objects>)
target_include_directories(selvane_internal PUBLIC ${PROJECT_SOURCE_DIR})

add_library(selvane MODULE ${PROJECT_SOURCE_DIR}/frame/plugin_main.cpp $<TARGET_OBJECTS:selvane_objects>)
target_include_directories(selvane PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(selvane PRIVATE selvane_warnings)
set_target_properties(selvane PROPERTIES
  PREFIX ""
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)

if(WIN32)
  set_target_properties(selvane PROPERTIES SUFFIX ".dll")
  target_link_options(selvane PRIVATE -static -static-libgcc -static-libstdc++)
  if(EXISTS ${PROJECT_SOURCE_DIR}/resources/resources.cmake)
    include(${PROJECT_SOURCE_DIR}/resources/resources.cmake)
  endif()
else()
  set_target_properties(selvane PROPERTIES SUFFIX ".so")
  # Only PluginMain is exported; the linker's own symbols stay local too.
  target_link_options(selvane PRIVATE
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/frame/exports.map)
  set_property(TARGET selvane APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/frame/exports.map)
endif()
