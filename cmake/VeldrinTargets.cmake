# Helpers that give every area the same shape: one library target per folder,
# its windows (forms/) in a second target, and one test executable per area.

set(VELDRIN_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough)

function(veldrin_warnings target)
  target_compile_options(${target} PRIVATE ${VELDRIN_WARNINGS})
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# veldrin_library(<name> [WINDOWS] [LINKS targets...])
# Builds veldrin_<name> from the *.cpp files of the current folder (not its sub-folders).
# WINDOWS marks a platform layer that may link QtWidgets, as an area's forms target does.
function(veldrin_library name)
  cmake_parse_arguments(ARG "WINDOWS" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # An area without code yet still offers its links to the areas above it.
    add_library(veldrin_${name} INTERFACE)
    target_include_directories(veldrin_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(veldrin_${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(veldrin_${name} STATIC ${sources} ${headers})
  target_include_directories(veldrin_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(veldrin_${name} PUBLIC ${ARG_LINKS})
  set_target_properties(veldrin_${name} PROPERTIES AUTOMOC ON VELDRIN_WINDOWS ${ARG_WINDOWS})
  veldrin_warnings(veldrin_${name})
endfunction()

# veldrin_forms(<name> [LINKS targets...])
# Builds veldrin_<name>_forms from forms/*.cpp: the windows of an area, kept apart
# so that its computations never link QtWidgets.
function(veldrin_forms name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.h)
  file(GLOB resources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.qrc)
  if(NOT sources)
    add_library(veldrin_${name}_forms INTERFACE)
    target_link_libraries(veldrin_${name}_forms INTERFACE veldrin_${name} ${ARG_LINKS})
    return()
  endif()
  add_library(veldrin_${name}_forms STATIC ${sources} ${headers} ${resources})
  target_include_directories(veldrin_${name}_forms PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(veldrin_${name}_forms PUBLIC veldrin_${name} Qt6::Widgets ${ARG_LINKS})
  set_target_properties(veldrin_${name}_forms PROPERTIES AUTOMOC ON AUTORCC ON)
  veldrin_warnings(veldrin_${name}_forms)
endfunction()

# veldrin_tests(<area> LINKS targets...)
# One GoogleTest executable per test folder, built from its *.cpp files.
function(veldrin_tests area)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${area} ${sources})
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
