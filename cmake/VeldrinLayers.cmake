# The layers the build states. The areas of src/ are ordered by the two lists of
# src/CMakeLists.txt that add them (veldrin_area): an area's targets link only the areas
# before it, the forms target also its own library, and a computation (an area's or a
# platform layer's library, not its windows) links no windows target and no QtWidgets.
# The folders of src/ registered with veldrin_outside (the server), tests/, fuzz/ and
# bench/ stand outside the order; any other target of src/ is refused. A file may include
# the headers of its own target and of the targets and Qt modules that target links,
# nothing else. The facts come from the CMakeLists (written to <build>/layers/graph.cmake
# at the end of the configure); the check itself (CheckLayers.cmake) runs as the first
# step of every build, before anything compiles, by reading the includes of every listed
# file.

set(VELDRIN_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)

# veldrin_area(<folder>): adds the area in <folder> (below the current one) as the next
# in the order of areas, when it has a CMakeLists.txt.
function(veldrin_area folder)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  if(EXISTS ${dir}/CMakeLists.txt)
    set_property(GLOBAL APPEND PROPERTY VELDRIN_AREA_DIRS ${dir})
    add_subdirectory(${folder})
  endif()
endfunction()

# veldrin_outside(<folder>): adds the folder (below the current one), when it has a
# CMakeLists.txt, as one that stands outside the order of areas: it may link every area.
function(veldrin_outside folder)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  if(EXISTS ${dir}/CMakeLists.txt)
    set_property(GLOBAL APPEND PROPERTY VELDRIN_OUTSIDE_DIRS ${dir})
    add_subdirectory(${folder})
  endif()
endfunction()

# The extensions the check reads: every one CMake compiles as C or C++, and the headers
# and included pieces (VELDRIN_INCLUDABLE).
set(VELDRIN_SOURCE_EXTENSIONS c cc cp cpp cxx c++ C CPP)

# A regular expression that matches the names the check reads.
function(veldrin_read_pattern out)
  set(extensions ${VELDRIN_SOURCE_EXTENSIONS} ${CMAKE_C_SOURCE_FILE_EXTENSIONS}
                 ${CMAKE_CXX_SOURCE_FILE_EXTENSIONS} ${VELDRIN_INCLUDABLE})
  list(REMOVE_DUPLICATES extensions)
  list(TRANSFORM extensions REPLACE "\\+" "\\\\+")
  list(JOIN extensions "|" alternatives)
  set(${out} "\\.(${alternatives})$" PARENT_SCOPE)
endfunction()

# The targets defined in dir and the folders below it, in the order they were defined.
function(veldrin_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    veldrin_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The project's own files that a target lists, as absolute paths.
function(veldrin_target_files target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  veldrin_read_pattern(read)
  set(files "")
  if(sources)
    foreach(source ${sources})
      if(source MATCHES "\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${source}" ours)
      # Generated files (a build folder may lie inside the source tree) are nobody's to check.
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${source}" generated)
      if(source MATCHES "${read}" AND ours AND NOT generated AND EXISTS ${source})
        list(APPEND files ${source})
      endif()
    endforeach()
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The target a link names: an alias stands for its target, and $<LINK_ONLY:>,
# $<BUILD_INTERFACE:> and $<TARGET_NAME:> for what they wrap. Any other generator
# expression is left as it is.
function(veldrin_link_name value out)
  while(value MATCHES "^\\$<(LINK_ONLY|BUILD_INTERFACE|TARGET_NAME):(.+)>$")
    set(value ${CMAKE_MATCH_2})
  endwhile()
  if(TARGET ${value})
    get_target_property(aliased ${value} ALIASED_TARGET)
    if(aliased)
      set(value ${aliased})
    endif()
  endif()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# The direct links of a target, our own and imported ones, with the links it passes on as
# direct ones (INTERFACE_LINK_LIBRARIES_DIRECT). The object libraries Qt makes of resource
# lists (qt_add_resources) are left out: they hold no file of ours. What the check cannot
# follow, a generator expression in one of our own targets' links, goes to <out>_opaque.
function(veldrin_direct_links target out)
  set(links "")
  set(opaque "")
  set(properties INTERFACE_LINK_LIBRARIES INTERFACE_LINK_LIBRARIES_DIRECT)
  get_target_property(imported ${target} IMPORTED)
  if(NOT imported)
    list(APPEND properties LINK_LIBRARIES)
  endif()
  foreach(property ${properties})
    get_target_property(values ${target} ${property})
    if(NOT values)
      continue()
    endif()
    foreach(value ${values})
      if(value MATCHES "^::@")
        continue()  # the folder of a target_link_libraries call from elsewhere
      endif()
      # qt_add_resources links its object library by a condition of Qt's own.
      if(value MATCHES "^\\$<\\$<AND:.*_qt_object_libraries_finalizer_mode.*>:\\$<TARGET_OBJECTS:\\$<TARGET_NAME:([^$<>]+)>>>$")
        set(value ${CMAKE_MATCH_1})
      endif()
      veldrin_link_name("${value}" value)
      if(NOT TARGET ${value})
        if(value MATCHES "\\$<" AND NOT imported)
          list(APPEND opaque ${value})
        endif()
        continue()
      endif()
      get_target_property(type ${value} TYPE)
      get_target_property(link_imported ${value} IMPORTED)
      if(type STREQUAL "OBJECT_LIBRARY" AND NOT link_imported)
        veldrin_target_files(${value} object_files)
        if(NOT object_files)
          continue()
        endif()
      endif()
      list(APPEND links ${value})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES links)
  list(REMOVE_DUPLICATES opaque)
  set(${out} ${links} PARENT_SCOPE)
  set(${out}_opaque ${opaque} PARENT_SCOPE)
endfunction()

# Everything a target links, directly or through what it links.
function(veldrin_link_closure target out)
  set(closure "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    veldrin_direct_links(${current} links)
    foreach(link ${links})
      if(NOT link IN_LIST closure)
        list(APPEND closure ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# Where a target's includes are looked for, as the compiler does: its own folders, then
# those that what it links passes on (Qt's among them).
function(veldrin_include_search target closure out)
  set(search "")
  foreach(owner ${target} ${closure})
    if(owner STREQUAL target)
      get_target_property(dirs ${owner} INCLUDE_DIRECTORIES)
    else()
      get_target_property(dirs ${owner} INTERFACE_INCLUDE_DIRECTORIES)
    endif()
    if(dirs)
      foreach(d ${dirs})
        if(d MATCHES "^\\$<BUILD_INTERFACE:([^>]+)>$")
          set(d ${CMAKE_MATCH_1})
        endif()
        if(NOT d MATCHES "\\$<" AND NOT d IN_LIST search)
          list(APPEND search ${d})
        endif()
      endforeach()
    endif()
  endforeach()
  set(${out} ${search} PARENT_SCOPE)
endfunction()

# A windows target: an area's forms, or a platform layer marked WINDOWS.
function(veldrin_is_windows target out)
  get_target_property(windows ${target} VELDRIN_WINDOWS)
  if(target MATCHES "_forms$" OR windows)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

# The place of a target in the order of areas: the index of its area in the two lists of
# src/CMakeLists.txt, or nothing for a target outside the order. Within one area the
# targets keep the order they are defined in (a library before its forms). A target of
# src/ that stands in no area and in no folder of veldrin_outside is a stray.
function(veldrin_area_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_property(areas GLOBAL PROPERTY VELDRIN_AREA_DIRS)
  set(found "")
  set(index 0)
  foreach(area ${areas})
    cmake_path(IS_PREFIX area "${dir}" inside)
    if(inside)
      set(found ${index})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(stray OFF)
  if(found STREQUAL "")
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${dir}" ours)
    cmake_path(RELATIVE_PATH dir BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE rel)
    if(ours AND rel MATCHES "^src(/|$)")
      set(stray ON)
      get_property(outside GLOBAL PROPERTY VELDRIN_OUTSIDE_DIRS)
      foreach(apart ${outside})
        cmake_path(IS_PREFIX apart "${dir}" inside)
        if(inside)
          set(stray OFF)
        endif()
      endforeach()
    endif()
  endif()
  set(${out} "${found}" PARENT_SCOPE)
  set(${out}_stray ${stray} PARENT_SCOPE)
endfunction()

# The name under which the check keeps the facts of one file: a hash of its path, which
# no other path shares (the check computes it the same way).
function(veldrin_file_key file out)
  string(MD5 key "${file}")
  set(${out} ${key} PARENT_SCOPE)
endfunction()

# What the check needs to know of one target, as CMake script lines.
function(veldrin_layer_record target sequence out)
  get_target_property(type ${target} TYPE)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  veldrin_target_files(${target} files)
  veldrin_direct_links(${target} direct)
  veldrin_link_closure(${target} closure)
  veldrin_include_search(${target} "${closure}" search)
  veldrin_is_windows(${target} windows)
  veldrin_area_of(${target} area)
  set(computation OFF)
  if(type MATCHES "LIBRARY" AND NOT area STREQUAL "" AND NOT windows)
    set(computation ON)
  endif()
  set(autogen "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set(autogen ${binary_dir}/${target}_autogen/include)
    endif()
  endif()
  set(qt "")
  foreach(link ${closure})
    if(link MATCHES "^Qt6::(.+)$")
      list(APPEND qt Qt${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(record "")
  foreach(file ${files})
    veldrin_file_key("${file}" key)
    string(APPEND record "list(APPEND VL_OWNER_${key} ${target})\n")
  endforeach()
  # A generator expression is kept as a bracket argument: it may hold quotes and "$".
  set(opaque "")
  foreach(value ${direct_opaque})
    string(APPEND opaque " [==[${value}]==]")
  endforeach()
  string(APPEND record "set(VL_TYPE_${target} ${type})\n"
                       "set(VL_DIR_${target} \"${dir}\")\n"
                       "set(VL_FILES_${target} \"${files}\")\n"
                       "set(VL_LINKS_${target} \"${direct}\")\n"
                       "set(VL_OPAQUE_${target}${opaque})\n"
                       "set(VL_ALLOWED_${target} \"${target};${closure}\")\n"
                       "set(VL_SEARCH_${target} \"${search}\")\n"
                       "set(VL_AUTOGEN_${target} \"${autogen}\")\n"
                       "set(VL_QT_${target} \"${qt}\")\n"
                       "set(VL_AREA_${target} \"${area}\")\n"
                       "set(VL_STRAY_${target} ${area_stray})\n"
                       "set(VL_SEQUENCE_${target} ${sequence})\n"
                       "set(VL_WINDOWS_${target} ${windows})\n"
                       "set(VL_COMPUTATION_${target} ${computation})\n")
  set(${out} "${record}" PARENT_SCOPE)
  set(${out}_files ${files} PARENT_SCOPE)
endfunction()

# Every file the check reads under the folders the configure adds from the top (src/,
# tests/, bench/, and fuzz/ in a fuzz build), but tests/data/: each must be listed by a
# target. A symbolic link among them, a file or a folder, goes to <out>_links.
function(veldrin_readable_files out)
  get_property(tops DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  set(entries "")
  foreach(top ${tops})
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${top}" ours)
    if(ours)
      file(GLOB_RECURSE found LIST_DIRECTORIES true CONFIGURE_DEPENDS ${top}/*)
      list(APPEND entries ${found})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES entries)
  list(FILTER entries EXCLUDE REGEX "/tests/data/")
  veldrin_read_pattern(read)
  set(files "")
  set(links "")
  foreach(entry ${entries})
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${entry}" generated)
    if(generated)
      continue()
    elseif(IS_SYMLINK ${entry})
      list(APPEND links ${entry})
    elseif(NOT IS_DIRECTORY ${entry} AND entry MATCHES "${read}")
      list(APPEND files ${entry})
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
  set(${out}_links ${links} PARENT_SCOPE)
endfunction()

# The folder that holds Qt's module folders (QtCore, QtGui, ...) and the modules in it.
function(veldrin_qt_modules root_out modules_out)
  set(root "")
  if(TARGET Qt6::Core)
    get_target_property(dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
    foreach(d ${dirs})
      if(d MATCHES "/QtCore$")
        get_filename_component(root ${d} DIRECTORY)
      endif()
    endforeach()
  endif()
  set(modules "")
  if(root)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${root} ${root}/Qt*)
    foreach(entry ${entries})
      if(IS_DIRECTORY ${root}/${entry})
        list(APPEND modules ${entry})
      endif()
    endforeach()
  endif()
  set(${root_out} "${root}" PARENT_SCOPE)
  set(${modules_out} "${modules}" PARENT_SCOPE)
endfunction()

# Writes the graph into the build folder and adds the check as the target
# veldrin_layers, which every target waits for, once the configure has read every folder:
# called anywhere in the top folder, it runs at its end, after every other deferred call.
function(veldrin_check_layers)
  get_property(asked GLOBAL PROPERTY VELDRIN_CHECK_ASKED)
  if(NOT asked)
    set_property(GLOBAL PROPERTY VELDRIN_CHECK_ASKED ON)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL veldrin_write_layer_check)
  endif()
endfunction()

function(veldrin_write_layer_check)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} GET_CALL_IDS later)
  if(later)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL veldrin_write_layer_check)
    return()
  endif()
  veldrin_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(checked "")
  set(data "")
  set(all_sources "")
  set(sequence 0)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
      veldrin_layer_record(${target} ${sequence} record)
      if(type STREQUAL "OBJECT_LIBRARY" AND NOT record_files)
        continue()
      endif()
      string(APPEND data "${record}")
      list(APPEND all_sources ${record_files})
      list(APPEND checked ${target})
      math(EXPR sequence "${sequence} + 1")
    endif()
  endforeach()
  veldrin_readable_files(readable)
  veldrin_qt_modules(qt_root qt_modules)
  get_property(areas GLOBAL PROPERTY VELDRIN_AREA_DIRS)
  string(APPEND data "set(VL_TARGETS \"${checked}\")\n"
                     "set(VL_AREAS \"${areas}\")\n"
                     "set(VL_READABLE \"${readable}\")\n"
                     "set(VL_LINKED \"${readable_links}\")\n"
                     "set(VL_QT_ROOT \"${qt_root}\")\n"
                     "set(VL_QT_MODULES \"${qt_modules}\")\n"
                     "set(VL_IMPLICIT \"${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES}\")\n"
                     "set(VL_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")\n"
                     "set(VL_BINARY_DIR \"${PROJECT_BINARY_DIR}\")\n")
  set(graph ${PROJECT_BINARY_DIR}/layers/graph.cmake)
  file(CONFIGURE OUTPUT ${graph} CONTENT "${data}" @ONLY)
  list(APPEND all_sources ${readable})
  list(REMOVE_DUPLICATES all_sources)
  set(stamp ${PROJECT_BINARY_DIR}/layers/checked)
  add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DGRAPH=${graph} -P ${VELDRIN_LAYER_CHECK}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${VELDRIN_LAYER_CHECK} ${graph} ${all_sources}
      COMMENT "Checking every include and link against the order of areas"
      VERBATIM)
  add_custom_target(veldrin_layers DEPENDS ${stamp})
  foreach(target ${checked})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      add_dependencies(${target} veldrin_layers)
    endif()
  endforeach()
endfunction()
