# One helper per repeated target kind, so every folder's CMakeLists stays a few lines.

set(WS_WARNINGS -Wall -Wextra -Wpedantic -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports std::string concatenation and std::optional reads as overlapping copies and
  # uninitialised values once inlined at -O2/-O3 (false positives fixed in GCC 13); they would
  # break every release build under -Werror.
  list(APPEND WS_WARNINGS -Wno-restrict -Wno-maybe-uninitialized)
endif()

# ws_add_library(name DIR folder [SOURCES files... | EXCLUDE files...] [DEPS ...]): the .cpp files
# of one folder (subfolders are their own libraries). SOURCES takes only the named files of the
# folder, EXCLUDE all but them, so a folder can be built as two libraries.
function(ws_add_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;SOURCES;EXCLUDE" ${ARGN})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${ARG_DIR}/ OUTPUT_VARIABLE sources)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    foreach(excluded IN LISTS ARG_EXCLUDE)
      list(REMOVE_ITEM sources ${ARG_DIR}/${excluded})
    endforeach()
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${ARG_DIR})
  if(NOT sources)
    # A folder with headers only (or not written yet) still gives a target others can link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    ws_after_folder_order_check(${name})
    if(folder IN_LIST WS_FOLDER_ORDER)
      ws_set_folder(${name} ${folder})
    endif()
    return()
  endif()
  add_library(${name} STATIC ${sources})
  ws_after_folder_order_check(${name})
  if(folder IN_LIST WS_FOLDER_ORDER)
    ws_set_folder(${name} ${folder})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${WS_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# ws_add_test(name DIR folder [DEPS ...]): one GoogleTest executable from the .cpp files of a
# test folder (not recursive: subfolders get their own executable).
function(ws_add_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  ws_after_folder_order_check(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${WS_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "WS_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content;WS_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
