cmake_minimum_required(VERSION 3.25)
# cmake -DGRAPH=<build>/layers/graph.cmake -P CheckLayers.cmake
# Fails, naming each fault, when a link points up or outside the order of areas or forms
# a loop, when a target of src/ stands in no area, when two targets list one file, when a
# source or header no target lists lies where the build reads, when a file or folder there
# is a symbolic link, or when a file includes a header its own target may not use: one of
# a target or Qt module it does not link, QtWidgets (or a QtPrintSupport dialog) in a
# computation, another test folder's helper, a file of the build folder.
#
# The includes are read from the files themselves rather than from the compiler's
# dependency output: the check runs before anything compiles, so that a slip fails the
# build at once, and it must read headers that nothing compiles yet. It therefore refuses
# the spellings it cannot follow as the compiler would: an include named by a macro,
# #include_next, and an absolute path. Continued lines are joined and comments before and
# inside the directive dropped first; #import and the %: spelling count as #include. It is
# no preprocessor: a directive inside #if 0, a comment of several lines or a raw string is
# read as a real one (and refused when its header is not the target's to include).
include(${GRAPH})

# Classes of QtPrintSupport that are widgets: a computation may print, never show them.
set(print_widgets "qabstractprintdialog|qpagesetupdialog|qprintdialog|qprintpreviewdialog|qprintpreviewwidget|qtprintsupport")
# Files AUTOMOC and AUTOUIC write into the build folder for our sources to include.
set(generated_names "^(moc_[^/]+\\.cpp|[^/]+\\.moc|ui_[^/]+\\.h|qrc_[^/]+\\.cpp)$")

function(relative path out)
  cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${VL_SOURCE_DIR} OUTPUT_VARIABLE rel)
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

# The area a target belongs to, for messages: its folder below src/.
function(area_name target out)
  set(name "")
  if(NOT VL_AREA_${target} STREQUAL "")
    list(GET VL_AREAS ${VL_AREA_${target}} dir)
    relative(${dir} name)
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# Whether target may link link in the order of areas: an earlier area, or an earlier
# target of its own area (a forms target its library).
function(is_below link target out)
  set(below OFF)
  if(NOT VL_AREA_${link} STREQUAL "")
    if(VL_AREA_${link} LESS VL_AREA_${target})
      set(below ON)
    elseif(VL_AREA_${link} EQUAL VL_AREA_${target} AND VL_SEQUENCE_${link} LESS VL_SEQUENCE_${target})
      set(below ON)
    endif()
  endif()
  set(${out} ${below} PARENT_SCOPE)
endfunction()

# The faults of the links of one target.
function(check_links target out)
  set(faults "")
  if(VL_STRAY_${target})
    relative(${VL_DIR_${target}} there)
    string(APPEND faults "${target} of ${there} stands in no area: add its folder with veldrin_area "
                         "to the order of areas of src/CMakeLists.txt (or with veldrin_outside, as "
                         "src/server), not with add_subdirectory\n")
  endif()
  foreach(link ${VL_OPAQUE_${target}})
    string(APPEND faults "${target} links ${link}, a generator expression the check cannot follow: "
                         "link the target by its name\n")
  endforeach()
  foreach(link ${VL_LINKS_${target}})
    if(NOT DEFINED VL_TYPE_${link})
      continue()  # imported: Qt and the libraries
    endif()
    if(target IN_LIST VL_ALLOWED_${link})
      string(APPEND faults "${target} links ${link}, and ${link} links ${target} back: "
                           "a loop. Links point down the order of areas only\n")
    endif()
    if(VL_AREA_${target} STREQUAL "")
      continue()  # src/server, tests/, fuzz/ and bench/ link what they test or start
    endif()
    area_name(${target} here)
    area_name(${link} there)
    if(VL_AREA_${link} STREQUAL "")
      relative(${VL_DIR_${link}} there)
      string(APPEND faults "${target} links ${link} of ${there}, which stands outside the order of "
                           "areas: ${here} may link only the areas before it\n")
      continue()
    endif()
    is_below(${link} ${target} below)
    if(NOT below AND here STREQUAL there)
      string(APPEND faults "${target} links ${link}, which ${here} defines after it: within an area "
                           "a target links only those defined before it (a forms target its library)\n")
    elseif(NOT below)
      string(APPEND faults "${target} links ${link}: ${there} does not come before ${here} in the "
                           "order of areas of src/CMakeLists.txt, and an area links only the areas "
                           "before it (a lower one reaches a higher one through its service in "
                           "src/frame)\n")
    endif()
  endforeach()
  if(VL_COMPUTATION_${target})
    foreach(link ${VL_ALLOWED_${target}})
      if(link STREQUAL "Qt6::Widgets")
        string(APPEND faults "${target}: a computation target links QtWidgets\n")
      elseif(NOT link STREQUAL target AND DEFINED VL_WINDOWS_${link} AND VL_WINDOWS_${link})
        string(APPEND faults "${target}: a computation target links the windows target ${link}\n")
      endif()
    endforeach()
  endif()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

# The header an include names, looked for as the compiler does: a quoted one beside the
# including file first, then the target's generated headers, its include folders and the
# compiler's own. What the search past the including file's folder finds is remembered
# for the target (searched is set so that the caller keeps it).
macro(find_header here quote include)
  set(header "")
  set(searched OFF)
  set(local OFF)
  if(quote STREQUAL "\"" AND EXISTS "${here}/${include}")
    cmake_path(SET header NORMALIZE "${here}/${include}")
    set(local ON)
  elseif(DEFINED found_${include})
    set(header "${found_${include}}")
  else()
    foreach(place ${VL_AUTOGEN_${target}} ${VL_SEARCH_${target}} ${VL_IMPLICIT})
      if(EXISTS "${place}/${include}" AND NOT IS_DIRECTORY "${place}/${include}")
        cmake_path(SET header NORMALIZE "${place}/${include}")
        break()
      endif()
    endforeach()
    set(searched ON)
  endif()
endmacro()

# The target a file belongs to: of those that list it, the one of the nearest folder.
function(owner_of file out)
  string(MD5 key "${file}")  # as veldrin_file_key
  list(LENGTH VL_OWNER_${key} count)
  if(count LESS 2)
    set(${out} "${VL_OWNER_${key}}" PARENT_SCOPE)
    return()
  endif()
  set(owner "")
  set(best -1)
  foreach(candidate ${VL_OWNER_${key}})
    cmake_path(IS_PREFIX VL_DIR_${candidate} "${file}" inside)
    string(LENGTH "${VL_DIR_${candidate}}" length)
    if(owner STREQUAL "" OR (inside AND length GREATER best))
      set(owner ${candidate})
      if(inside)
        set(best ${length})
      endif()
    endif()
  endforeach()
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# The Qt module a header belongs to (QtGui for <QImage> or <QtGui/QImage>), or nothing.
function(qt_module_of include header out)
  set(module "")
  if(VL_QT_ROOT)
    if(header)
      cmake_path(IS_PREFIX VL_QT_ROOT "${header}" in_qt)
      if(in_qt)
        cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${VL_QT_ROOT} OUTPUT_VARIABLE rel)
        string(REGEX REPLACE "/.*" "" module "${rel}")
      endif()
    elseif(include MATCHES "^(Qt[A-Za-z0-9]+)/" AND EXISTS "${VL_QT_ROOT}/${include}")
      set(module ${CMAKE_MATCH_1})
    else()
      foreach(candidate ${VL_QT_MODULES})
        if(EXISTS "${VL_QT_ROOT}/${candidate}/${include}")
          set(module ${candidate})
          break()
        endif()
      endforeach()
    endif()
  endif()
  set(${out} "${module}" PARENT_SCOPE)
endfunction()

# The faults of an include of a Qt module's header.
function(check_qt_include target file include module out)
  set(fault "")
  if(NOT module IN_LIST VL_QT_${target})
    set(fault "${file}: includes <${include}> of ${module}, which ${target} does not link\n")
  endif()
  get_filename_component(name "${include}" NAME)
  string(TOLOWER "${name}" name)
  if(VL_COMPUTATION_${target} AND (module STREQUAL "QtWidgets" OR
     (module STREQUAL "QtPrintSupport" AND name MATCHES "^(${print_widgets})(\\.h)?$")))
    string(APPEND fault "${file}: includes <${include}>, a widget of ${module}, into the computation "
                        "${target}: windows belong in a forms target\n")
  endif()
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

# The faults of an include of one of our files, given the targets that list it.
function(check_own_include target file include header out)
  owner_of(${header} owner)
  string(REPLACE "${VL_SOURCE_DIR}/" "" shown "${header}")
  if(NOT owner)
    set(${out} "${file}: includes \"${include}\" (${shown}), which no target lists\n" PARENT_SCOPE)
    return()
  endif()
  set(fault "")
  if(NOT owner IN_LIST VL_ALLOWED_${target})
    is_below(${owner} ${target} below)
    area_name(${owner} there)
    area_name(${target} here)
    if(NOT here STREQUAL "" AND here STREQUAL there AND NOT below)
      string(CONCAT fault "${file}: includes \"${include}\" of ${owner}, which ${here} defines after "
                "${target}: within an area a target uses only those defined before it (a forms "
                "target its library)\n")
    elseif(NOT here STREQUAL "" AND NOT there STREQUAL "" AND NOT below)
      string(CONCAT fault "${file}: includes \"${include}\" of ${owner}, but ${there} does not come before "
                "${here} in the order of areas: a lower area reaches a higher one only through "
                "its service in src/frame\n")
    elseif(VL_TYPE_${owner} STREQUAL "EXECUTABLE")
      string(CONCAT fault "${file}: includes \"${include}\", a header of ${owner}, which only ${owner} may "
                "include: a helper that several programs share belongs in a library (tests/support "
                "for the tests)\n")
    else()
      set(fault "${file}: includes \"${include}\" of ${owner}, which ${target} does not link\n")
    endif()
  endif()
  # A test, fuzz or bench folder's headers are for the targets of that folder alone;
  # tests/support's are for every test that links them.
  set(folder "")
  if(shown MATCHES "^(tests/[^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "tests/support")
    set(folder ${CMAKE_MATCH_1})
  elseif(shown MATCHES "^(fuzz|bench)/")
    set(folder ${CMAKE_MATCH_1})
  endif()
  string(REPLACE "${VL_SOURCE_DIR}/" "" includer_dir "${VL_DIR_${target}}")
  if(NOT fault AND folder AND NOT "${includer_dir}/" MATCHES "^${folder}/")
    string(CONCAT fault "${file}: includes \"${include}\" of ${folder}, whose headers are for the "
                        "targets of ${folder} alone: a helper that several test folders share "
                        "belongs in tests/support\n")
  endif()
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

# The lines of a file that may hold an include, as the preprocessor joins them: a line
# that ends in a backslash goes on in the next. Semicolons and brackets, which CMake's
# lists cannot hold, become blanks.
function(directive_lines file out)
  file(READ ${file} text)
  string(REGEX REPLACE "\\\\[ \t\r]*\n" "" text "${text}")
  string(REPLACE ";" " " text "${text}")
  string(REPLACE "[" " " text "${text}")
  string(REPLACE "]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  list(FILTER lines INCLUDE REGEX "(#|%:).*(include|import)")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The faults of one include directive of a file of target.
function(check_directive target shown here line out)
  # Comments before and inside the directive: /* why */ #include /* why */ "x.h" // why,
  # the end of one begun on a line above, the start of one that goes on below.
  if(line MATCHES "/[*/]|[*]/")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " line "${line}")
    string(REGEX REPLACE "^.*\\*/" "" line "${line}")
    string(REGEX REPLACE "/[*/].*$" "" line "${line}")
  endif()
  if(NOT line MATCHES "^[ \t]*(#|%:)[ \t]*(include_next|include|import)([^A-Za-z0-9_].*)?$")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(directive ${CMAKE_MATCH_2})
  string(STRIP "${CMAKE_MATCH_3}" rest)
  if(directive STREQUAL "include_next")
    string(CONCAT message "${shown}: #include_next ${rest} looks past the folders the build gives: include the "
               "header by its own name\n")
    set(${out} "${message}" PARENT_SCOPE)
    return()
  endif()
  if(NOT rest MATCHES "^([<\"])([^>\"]+)[>\"]")
    string(CONCAT message "${shown}: #${directive} ${rest} names its header by a macro, which the check cannot "
               "follow: name the header itself\n")
    set(${out} "${message}" PARENT_SCOPE)
    return()
  endif()
  set(quote ${CMAKE_MATCH_1})
  set(include ${CMAKE_MATCH_2})
  if(IS_ABSOLUTE "${include}")
    string(CONCAT message "${shown}: includes \"${include}\" by an absolute path: name it from src/ or beside "
               "the file, as the build's include folders find it\n")
    set(${out} "${message}" PARENT_SCOPE)
    return()
  endif()
  find_header(${here} "${quote}" "${include}")
  if(searched)
    set(found_${include} "${header}" PARENT_SCOPE)
  endif()
  # What the search past the file's own folder found passes for the whole target once.
  if(NOT local AND ok_${include})
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(fault "")
  if(header)
    cmake_path(IS_PREFIX VL_BINARY_DIR "${header}" in_build)
    cmake_path(IS_PREFIX VL_SOURCE_DIR "${header}" in_source)
    if(in_build)
      if(NOT include MATCHES "${generated_names}")
        string(CONCAT fault "${shown}: includes \"${include}\", a file of the build folder (${header}): a "
                  "header belongs in the source tree, where a target lists it\n")
      endif()
    elseif(in_source)
      check_own_include(${target} ${shown} "${include}" ${header} fault)
    else()
      qt_module_of("${include}" "${header}" module)
      if(module)
        check_qt_include(${target} ${shown} "${include}" ${module} fault)
      endif()
    endif()
  elseif(NOT (VL_AUTOGEN_${target} AND include MATCHES "${generated_names}"))
    qt_module_of("${include}" "" module)
    if(module)
      check_qt_include(${target} ${shown} "${include}" ${module} fault)
    else()
      set(closing "\"")
      if(quote STREQUAL "<")
        set(closing ">")
      endif()
      string(CONCAT fault "${shown}: includes ${quote}${include}${closing}, which is not found along ${target}'s "
                "include folders\n")
    endif()
  endif()
  if(NOT local AND NOT fault)
    set(ok_${include} ON PARENT_SCOPE)
  endif()
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

# The faults of one target: its links, then every include of its files.
function(check_target target out)
  check_links(${target} faults)
  foreach(file ${VL_FILES_${target}})
    owner_of(${file} first)
    if(NOT first STREQUAL target)
      relative(${file} shown)
      string(APPEND faults "${target} lists ${shown}, which ${first} owns: link ${first} "
                           "instead of building its file again\n")
    endif()
    relative(${file} shown)
    get_filename_component(here ${file} DIRECTORY)
    directive_lines(${file} lines)
    foreach(line IN LISTS lines)
      check_directive(${target} ${shown} ${here} "${line}" fault)
      string(APPEND faults "${fault}")
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(target ${VL_TARGETS})
  check_target(${target} target_faults)
  string(APPEND faults "${target_faults}")
endforeach()
foreach(file ${VL_READABLE})
  string(MD5 key "${file}")  # as veldrin_file_key
  if(NOT VL_OWNER_${key})
    relative(${file} shown)
    string(APPEND faults "${shown}: no target lists this file, so nothing checks its includes: it "
                         "belongs to the target of its folder (an area's takes its .cpp sources and "
                         "headers by itself, a source of another extension by name)\n")
  endif()
endforeach()
set(listed "")
foreach(target ${VL_TARGETS})
  list(APPEND listed ${VL_FILES_${target}})
endforeach()
list(APPEND listed ${VL_LINKED})
list(REMOVE_DUPLICATES listed)
foreach(path ${listed})
  if(IS_SYMLINK ${path})
    relative(${path} shown)
    file(READ_SYMLINK ${path} points)
    string(APPEND faults "${shown}: a symbolic link (to ${points}): the check takes a file by the path "
                         "it is named by, so another folder's file would pass as this one's: keep "
                         "each file in one place, the folder of its target\n")
  endif()
endforeach()
if(faults)
  # Printed as they are, one fault a line, rather than re-wrapped as an error's text.
  message(NOTICE "${faults}")
  message(FATAL_ERROR "Includes and links against the order of areas: see above")
endif()
