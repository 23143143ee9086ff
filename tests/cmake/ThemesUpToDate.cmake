# The shipped theme pictures and catalogue are exactly what scripts/make_themes.py makes: the
# script runs into a scratch folder and every picture must match content/ui/themes/ byte for
# byte, with none missing or extra, and content/themes.json must match too.
# -DPYTHON=... -DSCRIPT=... -DSHIPPED=<content folder> -DWORK=...
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${PYTHON}" "${SCRIPT}" "${WORK}" RESULT_VARIABLE made OUTPUT_QUIET)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "make_themes.py failed (${made})")
endif()
file(GLOB fresh RELATIVE "${WORK}" "${WORK}/ui/themes/*.svg")
file(GLOB shipped RELATIVE "${SHIPPED}" "${SHIPPED}/ui/themes/*.svg")
list(SORT fresh)
list(SORT shipped)
if(NOT fresh STREQUAL shipped)
  message(FATAL_ERROR "content/ui/themes differs from what the script makes:\n  made: ${fresh}\n  shipped: ${shipped}")
endif()
foreach(name IN LISTS fresh ITEMS themes.json)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${name}" "${SHIPPED}/${name}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "content/${name} is not what scripts/make_themes.py makes: run it again")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
