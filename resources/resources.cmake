# Windows only: the plug-in property list resource goes into the module file.
enable_language(RC)
target_sources(selvane PRIVATE ${CMAKE_CURRENT_LIST_DIR}/selvane.rc)
