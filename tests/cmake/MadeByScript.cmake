# Committed files are exactly what their script makes: the script runs into a scratch folder, the
# files matching FILES (a glob relative to the output folder) must match the shipped folder byte
# for byte with none missing or extra, and so must each of ALSO (single files).
# -DPYTHON=... -DSCRIPT=... -DSHIPPED=<folder the script's output stands for> -DWORK=...
# -DFILES=<glob> [-DALSO=<file;file>]
cmake_minimum_required(VERSION 3.25)
get_filename_component(script "${SCRIPT}" NAME)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${PYTHON}" "${SCRIPT}" "${WORK}" RESULT_VARIABLE made OUTPUT_QUIET)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "${script} failed (${made})")
endif()
file(GLOB fresh RELATIVE "${WORK}" "${WORK}/${FILES}")
file(GLOB shipped RELATIVE "${SHIPPED}" "${SHIPPED}/${FILES}")
list(SORT fresh)
list(SORT shipped)
if(NOT fresh STREQUAL shipped)
  message(FATAL_ERROR "${SHIPPED}/${FILES} differs from what ${script} makes:\n  made: ${fresh}\n  shipped: ${shipped}")
endif()
foreach(name IN LISTS fresh ALSO)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${name}" "${SHIPPED}/${name}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${SHIPPED}/${name} is not what ${script} makes: run it again")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
