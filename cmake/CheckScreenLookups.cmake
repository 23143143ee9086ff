# cmake -DWS_SOURCE=src -DWS_ALLOW="ui/UIController|..." -P CheckScreenLookups.cmake
# Fails when screen code looks a service up by itself instead of taking it from the screen
# context its builder is given: a call of Engine::Get() or Engine::Current(), or of a singleton's
# ::Instance() or ::Exists(), in a file under game/screens/ or ui/. The classes that drive the
# screens (the flow) may; they are named in WS_ALLOW by their path under the source root without
# the extension, which allows the header and the source. Text after "//" on a line does not
# count. Every call found is reported as "file:line: code".
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" WS_ALLOW "${WS_ALLOW}")
set(scopes "game/screens/" "ui/")
set(lookupPattern
  "Engine::(Get|Current)[ \t]*\\([ \t]*\\)|::(Instance|Exists)[ \t]*\\([ \t]*\\)")
set(violations "")  # text: a code line may hold ";"

file(GLOB_RECURSE files RELATIVE ${WS_SOURCE} ${WS_SOURCE}/*.h ${WS_SOURCE}/*.cpp)
list(SORT files)
foreach(file IN LISTS files)
  set(inScope FALSE)
  foreach(scope IN LISTS scopes)
    string(FIND "${file}" "${scope}" at)
    if(at EQUAL 0)
      set(inScope TRUE)
    endif()
  endforeach()
  string(REGEX REPLACE "\\.[^./]+$" "" stem "${file}")
  if(NOT inScope OR stem IN_LIST WS_ALLOW)
    continue()
  endif()

  file(READ ${WS_SOURCE}/${file} content)
  # Each match is found as the first place its text occurs in what is left of the file; its line
  # is the number of line breaks before it, plus one.
  set(offset 0)
  set(rest "${content}")
  while(TRUE)
    string(REGEX MATCH "${lookupPattern}" call "${rest}")
    if(call STREQUAL "")
      break()
    endif()
    string(FIND "${rest}" "${call}" at)
    math(EXPR position "${offset} + ${at}")
    string(LENGTH "${call}" callLength)
    math(EXPR next "${at} + ${callLength}")
    string(SUBSTRING "${rest}" ${next} -1 rest)
    math(EXPR offset "${position} + ${callLength}")

    string(SUBSTRING "${content}" 0 ${position} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks line)
    math(EXPR line "${line} + 1")
    # The line's code before the call: a comment there makes the call part of it.
    string(FIND "${before}" "\n" lineStart REVERSE)
    math(EXPR lineStart "${lineStart} + 1")
    string(SUBSTRING "${before}" ${lineStart} -1 lead)
    string(FIND "${lead}" "//" comment)
    if(NOT comment EQUAL -1)
      continue()
    endif()
    string(SUBSTRING "${content}" ${lineStart} -1 fromLine)
    string(FIND "${fromLine}" "\n" lineEnd)
    string(SUBSTRING "${fromLine}" 0 ${lineEnd} code)
    string(STRIP "${code}" code)
    string(APPEND violations "\n  ${file}:${line}: ${code}")
  endwhile()
endforeach()

if(NOT violations STREQUAL "")
  list(JOIN WS_ALLOW ", " flow)
  message(FATAL_ERROR "Screen code looks services up instead of taking them from its screen "
    "context (only the flow may: ${flow}):${violations}")
endif()
