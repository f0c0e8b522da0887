# Windows only: the plug-in property list resource and the export list go into the module file.
enable_language(RC)
target_sources(selvane PRIVATE ${CMAKE_CURRENT_LIST_DIR}/selvane.rc ${CMAKE_CURRENT_LIST_DIR}/selvane.def)
