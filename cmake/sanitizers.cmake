# Sanitizer and fuzzing builds of the Linux library, its tests and its host.
#   LUMO_SANITIZE=ON       AddressSanitizer and UndefinedBehaviorSanitizer
#   LUMO_SANITIZE=thread   ThreadSanitizer
#   LUMO_FUZZ=ON           libFuzzer coverage on every target (clang); fuzz/
#                          then builds the fuzzer
# Every test of such a build runs with the runtime options below, however
# ctest is started: the options file is read by ctest before any test.
set(LUMO_SANITIZE OFF CACHE STRING "ON (address + undefined), thread, or OFF")
option(LUMO_FUZZ "Build the libFuzzer target (needs clang)" OFF)

set(lumo_sanitizers "")
if(LUMO_SANITIZE MATCHES "^(ON|On|on|TRUE|True|true|YES|Yes|yes|1)$")
  # float-cast-overflow: gcc leaves it out of `undefined`, but a NaN or huge
  # value turned into an integer is undefined behaviour that bad input can reach.
  set(lumo_sanitizers address,undefined,float-cast-overflow)
elseif(LUMO_SANITIZE)
  set(lumo_sanitizers ${LUMO_SANITIZE})
endif()

if(lumo_sanitizers)
  add_compile_options(-fsanitize=${lumo_sanitizers} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${lumo_sanitizers})
  if(lumo_sanitizers MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined,float-cast-overflow)
  endif()
endif()

if(LUMO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LUMO_FUZZ needs clang (the fuzz preset sets clang-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(lumo_sanitizers OR LUMO_FUZZ)
  set(lumo_supp ${CMAKE_CURRENT_LIST_DIR}/sanitizers)
  # A user's own options come last and so win.
  file(WRITE ${CMAKE_BINARY_DIR}/sanitizer_env.cmake
    "set(ENV{ASAN_OPTIONS} \"strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:\$ENV{ASAN_OPTIONS}\")\n"
    "set(ENV{LSAN_OPTIONS} \"suppressions=${lumo_supp}/lsan-thirdparty.supp:print_suppressions=0:\$ENV{LSAN_OPTIONS}\")\n"
    "set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1:halt_on_error=1:\$ENV{UBSAN_OPTIONS}\")\n"
    "set(ENV{TSAN_OPTIONS} \"second_deadlock_stack=1:\$ENV{TSAN_OPTIONS}\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/sanitizer_env.cmake)
endif()
