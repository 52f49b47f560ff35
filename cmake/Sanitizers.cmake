# VELDRIN_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer.
# Every report stops the program, so that a test that trips one fails.
option(VELDRIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(VELDRIN_SANITIZE)
  set(VELDRIN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${VELDRIN_SANITIZER_FLAGS})
  add_link_options(${VELDRIN_SANITIZER_FLAGS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC reports values as maybe uninitialised inside the code it instruments (its manual
    # warns of these false positives); the normal build keeps the warning.
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
