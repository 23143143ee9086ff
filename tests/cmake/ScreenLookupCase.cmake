# One case of the lookup check of cmake/CheckScreenLookups.cmake: copies the fixture tree, adds
# one line of code at the end of one of its files (none for the clean tree), runs the check over
# the copy and holds its verdict against the expected one. A refused line must be named in the
# report as "file:line:", with the number of the line added.
#   cmake -DCHECK=... -DFIXTURE=dir -DWORK=dir -DALLOW="ui/A|..." [-DFILE=ui/Menu.cpp -DCODE=text]
#         -DEXPECT=pass|fail -P ScreenLookupCase.cmake
cmake_minimum_required(VERSION 3.25)
foreach(required CHECK FIXTURE WORK ALLOW EXPECT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "ScreenLookupCase.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${FIXTURE}/" DESTINATION "${WORK}")
set(line 0)
if(DEFINED FILE)
  if(NOT EXISTS "${WORK}/${FILE}")
    message(FATAL_ERROR "The fixture has no file ${FILE}")
  endif()
  file(READ "${WORK}/${FILE}" before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks line)
  math(EXPR line "${line} + 1")
  file(APPEND "${WORK}/${FILE}" "${CODE}\n")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} "-DWS_SOURCE=${WORK}" "-DWS_ALLOW=${ALLOW}" -P "${CHECK}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(EXPECT STREQUAL "pass")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The check refused an allowed tree:\n${output}")
  endif()
elseif(EXPECT STREQUAL "fail")
  if(result EQUAL 0)
    message(FATAL_ERROR "The check let '${CODE}' in ${FILE} pass")
  endif()
  string(FIND "${output}" "${FILE}:${line}: " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check failed without naming ${FILE}:${line}:\n${output}")
  endif()
else()
  message(FATAL_ERROR "EXPECT must be pass or fail, not '${EXPECT}'")
endif()
