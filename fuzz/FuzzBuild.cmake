# Settings of the fuzz build (cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DWS_FUZZ=ON):
# libFuzzer with the address and undefined-behaviour sanitizers on every file, no window, no
# tests, no benchmarks.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "WS_FUZZ needs clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
endif()
set(WS_BUILD_APP OFF)
set(WS_BUILD_BENCH OFF)
# Libraries get the coverage instrumentation; only the fuzz executables link the fuzzer's main.
add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
  -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
