# One case of the include check: copies the fixture tree, adds one include line to one of its
# files (none for the clean tree), runs CheckFolderOrder.cmake over the copy and holds its verdict
# against the expected one. A refused include must be named in the report as "file -> header".
#   cmake -DCHECK=... -DFIXTURE=dir -DWORK=dir -DORDER="a|b" [-DPENDING="edge|..."]
#         [-DFILE=core/Board.h -DINCLUDE=<game/Round.h>] -DEXPECT=pass|fail -P FolderOrderCase.cmake
cmake_minimum_required(VERSION 3.25)
foreach(required CHECK FIXTURE WORK ORDER EXPECT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "FolderOrderCase.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${FIXTURE}/" DESTINATION "${WORK}")
if(DEFINED FILE)
  if(NOT EXISTS "${WORK}/${FILE}")
    message(FATAL_ERROR "The fixture has no file ${FILE}")
  endif()
  file(APPEND "${WORK}/${FILE}" "#include ${INCLUDE}\n")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} "-DWS_SOURCE=${WORK}" "-DWS_FOLDER_ORDER=${ORDER}"
    "-DWS_PENDING=${PENDING}" -P "${CHECK}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(EXPECT STREQUAL "pass")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The check refused an allowed tree:\n${output}")
  endif()
elseif(EXPECT STREQUAL "fail")
  if(result EQUAL 0)
    message(FATAL_ERROR "The check let #include ${INCLUDE} in ${FILE} pass")
  endif()
  string(REGEX REPLACE "^[\"<](.*)[\">]$" "\\1" header "${INCLUDE}")
  string(FIND "${output}" "${FILE} -> ${header} (" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check failed without naming ${FILE} -> ${header}:\n${output}")
  endif()
else()
  message(FATAL_ERROR "EXPECT must be pass or fail, not '${EXPECT}'")
endif()
