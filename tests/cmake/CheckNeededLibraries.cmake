# Holds the shared libraries a program names (its NEEDED entries) against a pattern:
#   cmake -DREADELF=readelf -DBINARY=program -DPATTERN=regex -DEXPECT=absent|present
#         -P CheckNeededLibraries.cmake
# "absent" fails when a library name (lower-cased) matches, "present" when none does.
cmake_minimum_required(VERSION 3.25)
foreach(required READELF BINARY PATTERN EXPECT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "CheckNeededLibraries.cmake needs -D${required}=...")
  endif()
endforeach()

execute_process(COMMAND "${READELF}" -d "${BINARY}" RESULT_VARIABLE result
  OUTPUT_VARIABLE output ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${READELF} -d ${BINARY} failed: ${error}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" entries "${output}")
set(libraries "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*\\[([^]]*)\\]$" "\\1" library "${entry}")
  list(APPEND libraries "${library}")
endforeach()
if(NOT libraries)
  # A program without any shared library would pass "absent" for the wrong reason.
  message(FATAL_ERROR "${BINARY} names no shared library at all:\n${output}")
endif()

set(matching "")
foreach(library IN LISTS libraries)
  string(TOLOWER "${library}" lower)
  if(lower MATCHES "${PATTERN}")
    list(APPEND matching "${library}")
  endif()
endforeach()
list(JOIN libraries ", " all)
if(EXPECT STREQUAL "absent" AND matching)
  message(FATAL_ERROR "${BINARY} links ${matching} (it needs: ${all})")
elseif(EXPECT STREQUAL "present" AND NOT matching)
  message(FATAL_ERROR "${BINARY} links nothing matching '${PATTERN}' (it needs: ${all})")
elseif(NOT EXPECT MATCHES "^(absent|present)$")
  message(FATAL_ERROR "EXPECT must be absent or present, not '${EXPECT}'")
endif()
message(STATUS "${BINARY}: ${all}")
