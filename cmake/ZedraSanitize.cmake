# ZEDRA_SANITIZE: every target is built with AddressSanitizer and UndefinedBehaviorSanitizer, and the
# first report ends the program (no recovery), so that a test that passes has none.
# ZEDRA_FUZZ (Clang only): the libraries also carry libFuzzer's coverage, and fuzz/ is built.
option(ZEDRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZEDRA_FUZZ "Build the libFuzzer targets in fuzz/ (Clang; implies ZEDRA_SANITIZE)" OFF)

if(ZEDRA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZEDRA_FUZZ needs Clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  set(ZEDRA_SANITIZE ON CACHE BOOL "" FORCE)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(ZEDRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
