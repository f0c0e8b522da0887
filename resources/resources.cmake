# Windows only: the plug-in property list and the version details go into the module file.
enable_language(RC)

# selvane_version_resource(TARGET FILE_TYPE DESCRIPTION): the version details of TARGET's file, from the
# project's version. FILE_TYPE is VFT_DLL or VFT_APP.
function(selvane_version_resource target file_type description)
  # A version given as 0.2 still needs four numbers in the binary version fields.
  foreach(part MINOR PATCH)
    set(SELVANE_VERSION_${part} ${PROJECT_VERSION_${part}})
    if(SELVANE_VERSION_${part} STREQUAL "")
      set(SELVANE_VERSION_${part} 0)
    endif()
  endforeach()
  set(SELVANE_RC_FILETYPE ${file_type})
  set(SELVANE_RC_DESCRIPTION ${description})
  get_target_property(SELVANE_RC_INTERNAL_NAME ${target} OUTPUT_NAME)
  if(NOT SELVANE_RC_INTERNAL_NAME)
    set(SELVANE_RC_INTERNAL_NAME ${target})
  endif()
  if(file_type STREQUAL "VFT_DLL")
    set(SELVANE_RC_FILE_NAME ${SELVANE_RC_INTERNAL_NAME}.dll)
  else()
    set(SELVANE_RC_FILE_NAME ${SELVANE_RC_INTERNAL_NAME}.exe)
  endif()
  set(rc ${CMAKE_BINARY_DIR}/generated/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

target_sources(selvane PRIVATE ${CMAKE_CURRENT_LIST_DIR}/selvane.rc)
selvane_version_resource(selvane VFT_DLL "Selvane appearance commands plug-in")
