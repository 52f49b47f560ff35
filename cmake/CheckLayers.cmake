cmake_minimum_required(VERSION 3.25)
# cmake -DGRAPH=<build>/layers/graph.cmake -P CheckLayers.cmake
# Fails when a file includes a header of a target that its own target does not link,
# or a QtWidgets header without linking QtWidgets, or when a computation target links
# QtWidgets. The graph comes from the configure step (VeldrinLayers.cmake).
include(${GRAPH})

get_filename_component(qt_root "${VL_QT_WIDGETS}" DIRECTORY)

# A QtWidgets header: named so, or found only among the QtWidgets headers.
function(is_widgets_header include out)
  set(result OFF)
  if(include MATCHES "^QtWidgets/")
    set(result ON)
  elseif(VL_QT_WIDGETS AND EXISTS "${VL_QT_WIDGETS}/${include}" AND NOT EXISTS "${qt_root}/QtGui/${include}"
         AND NOT EXISTS "${qt_root}/QtCore/${include}")
    set(result ON)
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The header an include names, looked for as the compiler does: a quoted one beside
# the including file first, then along the target's include folders.
function(find_header target here quote include out)
  set(places ${VL_SEARCH_${target}})
  if(quote STREQUAL "\"")
    list(PREPEND places ${here})
  endif()
  set(header "")
  foreach(place ${places})
    if(EXISTS "${place}/${include}")
      cmake_path(SET header NORMALIZE "${place}/${include}")
      break()
    endif()
  endforeach()
  set(${out} "${header}" PARENT_SCOPE)
endfunction()

# The faults of one include of a file of target, given what the target may use.
function(check_include target file quote include allowed out)
  get_filename_component(here ${file} DIRECTORY)
  find_header(${target} ${here} "${quote}" "${include}" header)
  set(fault "")
  if(header)
    string(MAKE_C_IDENTIFIER "${header}" key)
    set(owners ${VL_OWNER_${key}})
    set(linked OFF)
    foreach(owner ${owners})
      if(owner IN_LIST allowed)
        set(linked ON)
      endif()
    endforeach()
    # A header that no library lists (a test's own) is free to use.
    if(owners AND NOT linked)
      set(fault "${file}: includes \"${include}\" of ${owners}, which ${target} does not link\n")
    endif()
  elseif(NOT VL_WIDGETS_${target})
    is_widgets_header("${include}" widgets)
    if(widgets)
      set(fault "${file}: includes <${include}> of QtWidgets, which ${target} does not link\n")
    endif()
  endif()
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

# The faults of one target: its links, then every include of its files.
function(check_target target out)
  set(faults "")
  if(VL_COMPUTATION_${target} AND VL_WIDGETS_${target})
    string(APPEND faults "${target}: a computation target links QtWidgets\n")
  endif()
  # A target that compiles files of another target itself (as a fuzz target does) uses
  # that target's headers too.
  set(allowed ${VL_ALLOWED_${target}})
  foreach(file ${VL_FILES_${target}})
    string(MAKE_C_IDENTIFIER "${file}" key)
    list(APPEND allowed ${VL_OWNER_${key}})
  endforeach()
  foreach(file ${VL_FILES_${target}})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      if(line MATCHES "include[ \t]*([<\"])([^>\"]+)[>\"]")
        check_include(${target} ${file} "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" "${allowed}" fault)
        string(APPEND faults "${fault}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(target ${VL_TARGETS})
  check_target(${target} target_faults)
  string(APPEND faults "${target_faults}")
endforeach()
if(faults)
  message(FATAL_ERROR "Includes against the link graph:\n${faults}")
endif()
