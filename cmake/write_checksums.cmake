# cmake -DMANIFEST=list -DOUTPUT=file -P write_checksums.cmake
# MANIFEST lines are NAME=PATH; OUTPUT gets "HASH  NAME" lines, the form sha256sum -c reads.
file(STRINGS ${MANIFEST} entries)
set(lines "")
foreach(entry ${entries})
  string(REGEX MATCH "^([^=]+)=(.*)$" matched "${entry}")
  if(NOT matched)
    message(FATAL_ERROR "${MANIFEST}: bad line '${entry}'")
  endif()
  file(SHA256 ${CMAKE_MATCH_2} hash)
  string(APPEND lines "${hash}  ${CMAKE_MATCH_1}\n")
endforeach()
file(WRITE ${OUTPUT}.new "${lines}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
