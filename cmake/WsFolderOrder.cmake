# The one-way order of the game folders: a folder may include and link only folders listed
# before it (and the engine, which knows nothing of the game). A class that needs something from
# above receives it through a small interface declared below, or moves up.
set(WS_FOLDER_ORDER profile online content core boardview monetization services game ui game/screens app cli
  CACHE INTERNAL "Game folders from lowest to highest")

# Include edges that break the order and are being removed (none now); each names its way out.
set(WS_FOLDER_ORDER_PENDING ""
  CACHE INTERNAL "Known include edges against the folder order")

function(_ws_level_of folder out)
  list(FIND WS_FOLDER_ORDER ${folder} index)
  set(${out} ${index} PARENT_SCOPE)
endfunction()

# Marks a target as the build of a game folder (ws_add_library does it for folders in the order).
function(ws_set_folder target folder)
  set_property(TARGET ${target} PROPERTY WS_FOLDER ${folder})
endfunction()

# The game folder a target of ours builds ("" for the engine and outside libraries).
function(_ws_folder_of target out)
  set(folder "")
  if(TARGET ${target})
    get_target_property(folder ${target} WS_FOLDER)
    if(NOT folder)
      set(folder "")
    endif()
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

function(_ws_links_of target out)
  set(links "")
  if(TARGET ${target})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    if(NOT links)
      set(links "")
    endif()
  endif()
  set(${out} "${links}" PARENT_SCOPE)
endfunction()

# Depth-first walk; a target met again while still on the path closes a cycle.
function(_ws_visit target path)
  if(target IN_LIST path)
    list(APPEND path ${target})
    list(JOIN path " -> " chain)
    message(FATAL_ERROR "Our targets form a cycle: ${chain}")
  endif()
  get_property(done GLOBAL PROPERTY _WS_VISITED)
  if(target IN_LIST done)
    return()
  endif()
  list(APPEND path ${target})
  _ws_links_of(${target} links)
  foreach(link IN LISTS links)
    if(TARGET ${link} AND NOT link MATCHES "::")
      _ws_visit(${link} "${path}")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY _WS_VISITED ${target})
endfunction()

# ws_check_targets(targets...): fails the configuration on a cycle between our targets or on a
# target that links a folder above its own.
function(ws_check_targets)
  set_property(GLOBAL PROPERTY _WS_VISITED "")
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      continue()
    endif()
    _ws_visit(${target} "")
    _ws_folder_of(${target} folder)
    if(folder STREQUAL "")
      continue()
    endif()
    _ws_level_of(${folder} level)
    _ws_links_of(${target} links)
    foreach(link IN LISTS links)
      _ws_folder_of("${link}" linked)
      if(NOT linked STREQUAL "")
        _ws_level_of(${linked} linkedLevel)
        if(linkedLevel GREATER level)
          message(FATAL_ERROR "${target} (${folder}) links ${link} (${linked}), which sits above it")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# The link items of `item` (a target of ours or an imported one), as plain names.
function(_ws_link_items_of item out)
  set(items "")
  if(TARGET ${item})
    get_target_property(type ${item} TYPE)
    set(properties INTERFACE_LINK_LIBRARIES)
    get_target_property(imported ${item} IMPORTED)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT imported)
      list(APPEND properties LINK_LIBRARIES)
    endif()
    foreach(property IN LISTS properties)
      get_target_property(links ${item} ${property})
      foreach(link IN LISTS links)
        # A static library's private links come back as $<LINK_ONLY:name>.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link AND NOT link MATCHES "^::@")
          list(APPEND items "${link}")
        endif()
      endforeach()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES items)
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

function(_ws_find_link item pattern path out)
  list(APPEND path "${item}")
  string(TOLOWER "${item}" lower)
  if(lower MATCHES "${pattern}")
    list(JOIN path " -> " chain)
    set(${out} "${chain}" PARENT_SCOPE)
    return()
  endif()
  get_property(seen GLOBAL PROPERTY _WS_LINKS_SEEN)
  if(item IN_LIST seen)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _WS_LINKS_SEEN "${item}")
  _ws_link_items_of("${item}" items)
  foreach(link IN LISTS items)
    _ws_find_link("${link}" "${pattern}" "${path}" found)
    if(found)
      set(${out} "${found}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# ws_forbid_links(target pattern reason): fails the configuration when `target` links, directly
# or through any library, an item whose name (lower-cased) matches the regular expression.
function(ws_forbid_links target pattern reason)
  set_property(GLOBAL PROPERTY _WS_LINKS_SEEN "")
  _ws_find_link(${target} "${pattern}" "" chain)
  if(chain)
    message(FATAL_ERROR "${target} must not link ${reason}, but it does: ${chain}")
  endif()
endfunction()

# Every build also checks the includes of the source tree against the order: the check is the
# target `folder_order`, which every library and test of ours depends on (ws_add_library and
# ws_add_test add it), so whatever target is built, the check runs first. It runs again only when
# a source file, the order or the script changes. Call it before the first library is added.
function(ws_add_folder_order_check)
  # Lists travel as "|"-joined text: a command line would split them at every ";".
  list(JOIN WS_FOLDER_ORDER "|" order)
  list(JOIN WS_FOLDER_ORDER_PENDING "|" pending)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h
    ${PROJECT_SOURCE_DIR}/src/*.cpp)
  set(script ${PROJECT_SOURCE_DIR}/cmake/CheckFolderOrder.cmake)
  set(stamp ${CMAKE_BINARY_DIR}/folder_order.stamp)
  # The stamp goes first, so a failed check runs again on the next build whatever changed.
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DWS_SOURCE=${PROJECT_SOURCE_DIR}/src"
      "-DWS_FOLDER_ORDER=${order}" "-DWS_PENDING=${pending}" -P ${script}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${script} ${sources}
    COMMENT "Checking that game folders include only folders below them" VERBATIM)
  add_custom_target(folder_order ALL DEPENDS ${stamp})
endfunction()

# Makes `target` wait for the include check (when the check exists).
function(ws_after_folder_order_check target)
  if(TARGET folder_order)
    add_dependencies(${target} folder_order)
  endif()
endfunction()
