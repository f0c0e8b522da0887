# Release packages: the module and selvane-host stripped, with a README for the package's users (not the
# developers' page), the manual (docs/*.md; the developers' pages in docs/development/ stay out), the
# examples, the license and a SHA-256 list of the files; their debug information goes into a second package
# of its own.
#
#   selvane-<version>-win64.zip        selvane-<version>-win64-debug.zip          (windows preset)
#   selvane-<version>-linux-x86_64.tar.gz and ...-debug.tar.gz                     (default preset)
#
# The stripped files carry a debug link (the name and checksum of their .debug file), so a debugger
# finds the debug information when both packages are unpacked into the same folder.

if(WIN32)
  set(SELVANE_PACKAGE_SYSTEM win64)
  set(SELVANE_PACKAGE_GENERATOR ZIP)
else()
  set(SELVANE_PACKAGE_SYSTEM linux-x86_64)
  set(SELVANE_PACKAGE_GENERATOR TGZ)
endif()
set(SELVANE_PACKAGE_NAME selvane-${PROJECT_VERSION}-${SELVANE_PACKAGE_SYSTEM})

set(dist ${CMAKE_BINARY_DIR}/dist)
set(dist_files)  # what the runtime package holds, as NAME=PATH

foreach(target selvane selvane-host)
  set(name $<TARGET_FILE_NAME:${target}>)
  add_custom_command(
    OUTPUT ${dist}/stamps/${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}/stamps ${dist}/debug
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${dist}/debug/${name}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all $<TARGET_FILE:${target}> ${dist}/${name}
    # The link holds the debug file's name only; the debugger looks for it beside the binary.
    COMMAND ${CMAKE_COMMAND} -E chdir ${dist}/debug ${CMAKE_OBJCOPY} --add-gnu-debuglink=${name}.debug ${dist}/${name}
    COMMAND ${CMAKE_COMMAND} -E touch ${dist}/stamps/${target}
    DEPENDS ${target}
    COMMENT "Splitting the debug information off ${target}"
    VERBATIM)
  list(APPEND dist_stamps ${dist}/stamps/${target})
endforeach()

if(WIN32)
  set(module_file selvane.dll)
  set(host_file selvane-host.exe)
  # Windows opens a .txt file with a double click.
  set(readme_name README.txt)
  set(readme_source ${PROJECT_SOURCE_DIR}/release/windows/README.txt)
else()
  set(module_file selvane.so)
  set(host_file selvane-host)
  set(readme_name README.md)
  set(readme_source ${PROJECT_SOURCE_DIR}/release/linux/README.md)
endif()
list(APPEND dist_files ${module_file}=${dist}/${module_file} ${host_file}=${dist}/${host_file}
  ${readme_name}=${readme_source} LICENSE=${PROJECT_SOURCE_DIR}/LICENSE
  THIRD-PARTY-NOTICES.txt=${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt)
file(GLOB doc_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.json)
# The pictures the pages show (the SVG each one was rendered from stays in the source tree).
file(GLOB doc_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/pictures/*.png)
# The examples with their folders: examples/tests is a test suite of its own (`selvane-host test`).
file(GLOB_RECURSE example_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/examples ${PROJECT_SOURCE_DIR}/examples/*)
# The typings of a program's world, for editors and tsc (examples/tsconfig.json reads them from here).
file(GLOB type_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/types/*.d.ts)
foreach(page ${doc_pages})
  get_filename_component(page_name ${page} NAME)
  list(APPEND dist_files docs/${page_name}=${page})
endforeach()
foreach(picture ${doc_pictures})
  get_filename_component(picture_name ${picture} NAME)
  list(APPEND dist_files docs/pictures/${picture_name}=${picture})
endforeach()
foreach(example ${example_files})
  list(APPEND dist_files examples/${example}=${PROJECT_SOURCE_DIR}/examples/${example})
endforeach()
foreach(type_file ${type_files})
  get_filename_component(type_name ${type_file} NAME)
  list(APPEND dist_files types/${type_name}=${type_file})
endforeach()

set(source_files)
foreach(entry ${dist_files})
  string(REGEX REPLACE "^[^=]*=" "" path "${entry}")
  list(APPEND source_files ${path})
endforeach()
list(FILTER source_files EXCLUDE REGEX "^${dist}/")
string(REPLACE ";" "\n" manifest "${dist_files}")
file(WRITE ${dist}/manifest.txt "${manifest}\n")

add_custom_command(
  OUTPUT ${dist}/SHA256SUMS
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${dist}/manifest.txt -DOUTPUT=${dist}/SHA256SUMS
          -P ${PROJECT_SOURCE_DIR}/cmake/write_checksums.cmake
  DEPENDS ${dist_stamps} ${source_files} ${dist}/manifest.txt ${PROJECT_SOURCE_DIR}/cmake/write_checksums.cmake
  COMMENT "Listing the SHA-256 checksums of the release files"
  VERBATIM)
add_custom_target(selvane_dist ALL DEPENDS ${dist}/SHA256SUMS)

install(FILES ${dist}/${module_file} ${dist}/SHA256SUMS LICENSE THIRD-PARTY-NOTICES.txt
        DESTINATION . COMPONENT runtime)
install(FILES ${readme_source} DESTINATION . RENAME ${readme_name} COMPONENT runtime)
install(PROGRAMS ${dist}/${host_file} DESTINATION . COMPONENT runtime)
install(FILES ${doc_pages} DESTINATION docs COMPONENT runtime)
install(FILES ${doc_pictures} DESTINATION docs/pictures COMPONENT runtime)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples COMPONENT runtime)
install(FILES ${type_files} DESTINATION types COMPONENT runtime)
install(FILES ${dist}/debug/${module_file}.debug ${dist}/debug/${host_file}.debug DESTINATION .
        COMPONENT debug)

set(CPACK_PACKAGE_NAME selvane)
set(CPACK_PACKAGE_VENDOR "the Selvane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR ${SELVANE_PACKAGE_GENERATOR})
set(CPACK_PACKAGE_FILE_NAME ${SELVANE_PACKAGE_NAME})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime debug)
set(CPACK_ARCHIVE_RUNTIME_FILE_NAME ${SELVANE_PACKAGE_NAME})
set(CPACK_ARCHIVE_DEBUG_FILE_NAME ${SELVANE_PACKAGE_NAME}-debug)
# Both packages unpack into the same folder, so the debug files land beside the binaries.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES OFF)  # stripped above, keeping the debug link
include(CPack)
