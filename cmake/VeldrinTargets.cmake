# Helpers that give every area the same shape: one library target per folder,
# its windows (forms/) in a second target, and one test executable per area.

set(VELDRIN_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough)

function(veldrin_warnings target)
  target_compile_options(${target} PRIVATE ${VELDRIN_WARNINGS})
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# The files a target takes from dir and every folder below it, but those below that are
# targets of their own (a CMakeLists.txt) or named in skip: its C++ sources (.cpp), the
# headers and included pieces (.h, .hpp, .inc, ...) and, when asked, the Qt resource lists.
# A header in a sub-folder is the target's as much as one beside its sources, so the
# layer check reads it too. A source of another extension is listed by hand.
set(VELDRIN_INCLUDABLE h hh hpp hxx h++ H HPP inc inl ipp tcc)
function(veldrin_folder_files dir out)
  cmake_parse_arguments(ARG "RESOURCES" "" "SKIP" ${ARGN})
  set(patterns ${dir}/*.cpp)
  foreach(ext ${VELDRIN_INCLUDABLE})
    list(APPEND patterns ${dir}/*.${ext})
  endforeach()
  if(ARG_RESOURCES)
    list(APPEND patterns ${dir}/*.qrc)
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  set(apart "")
  foreach(list ${own_lists})
    get_filename_component(sub ${list} DIRECTORY)
    list(APPEND apart ${sub})
  endforeach()
  foreach(sub ${ARG_SKIP})
    list(APPEND apart ${dir}/${sub})
  endforeach()
  foreach(sub ${apart})
    string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" sub "${sub}")
    list(FILTER files EXCLUDE REGEX "^${sub}/")
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# veldrin_library(<name> [WINDOWS] [LINKS targets...])
# Builds veldrin_<name> from the files of the current folder and its sub-folders but
# forms/ (the windows target's).
# WINDOWS marks a platform layer that may link QtWidgets, as an area's forms target does.
function(veldrin_library name)
  cmake_parse_arguments(ARG "WINDOWS" "" "LINKS" ${ARGN})
  veldrin_folder_files(${CMAKE_CURRENT_SOURCE_DIR} files SKIP forms)
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    # An area without code yet still offers its links to the areas above it.
    add_library(veldrin_${name} INTERFACE ${files})
    target_include_directories(veldrin_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(veldrin_${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(veldrin_${name} STATIC ${files})
  target_include_directories(veldrin_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(veldrin_${name} PUBLIC ${ARG_LINKS})
  set_target_properties(veldrin_${name} PROPERTIES AUTOMOC ON VELDRIN_WINDOWS ${ARG_WINDOWS})
  veldrin_warnings(veldrin_${name})
endfunction()

# veldrin_forms(<name> [LINKS targets...])
# Builds veldrin_<name>_forms from forms/ and its sub-folders: the windows of an area,
# kept apart so that its computations never link QtWidgets.
function(veldrin_forms name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  set(files "")
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/forms)
    veldrin_folder_files(${CMAKE_CURRENT_SOURCE_DIR}/forms files RESOURCES)
  endif()
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    add_library(veldrin_${name}_forms INTERFACE ${files})
    target_link_libraries(veldrin_${name}_forms INTERFACE veldrin_${name} ${ARG_LINKS})
    return()
  endif()
  add_library(veldrin_${name}_forms STATIC ${files})
  target_include_directories(veldrin_${name}_forms PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(veldrin_${name}_forms PUBLIC veldrin_${name} Qt6::Widgets ${ARG_LINKS})
  set_target_properties(veldrin_${name}_forms PROPERTIES AUTOMOC ON AUTORCC ON)
  veldrin_warnings(veldrin_${name}_forms)
endfunction()

# veldrin_tests(<area> LINKS targets...)
# One GoogleTest executable per test folder, built from its files and those of its
# sub-folders; its headers are its own, for no other test to include.
function(veldrin_tests area)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  veldrin_folder_files(${CMAKE_CURRENT_SOURCE_DIR} files)
  add_executable(test_${area} ${files})
  target_link_libraries(test_${area} PRIVATE ${ARG_LINKS} veldrin_testsupport GTest::gtest GTest::gtest_main)
  set_target_properties(test_${area} PROPERTIES AUTOMOC ON)
  veldrin_warnings(test_${area})
  target_compile_definitions(test_${area} PRIVATE
      VELDRIN_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
      VELDRIN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${area}
      DISCOVERY_TIMEOUT 60
      # Index names: a parameter without a printer would otherwise name its test by
      # its bytes, which change from build to build.
      NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  # The same program once more as one process, as a developer runs it under a
  # debugger: state one test leaves behind must not fail a later one. Left out of
  # the sanitizer build, which would pay for every test twice.
  if(NOT VELDRIN_SANITIZE)
    add_test(NAME test_${area}.WholeProgram COMMAND test_${area})
    set_tests_properties(test_${area}.WholeProgram PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" LABELS whole
        COST 1000)
  endif()
endfunction()
