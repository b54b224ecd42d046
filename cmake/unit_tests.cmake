# GoogleTest for every build, and one call that runs a suite in each.
if(CMAKE_CROSSCOMPILING)
  # Debian ships GoogleTest's sources as well (package googletest); the cross
  # builds compile them with their own compiler and flags (targets
  # GTest::gtest and GTest::gtest_main, as find_package gives them).
  set(LUMO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross builds")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${LUMO_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Test programs run in the build's own Wine prefix unless a test names
  # another one in its environment.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/wine-run
      --default-prefix ${CMAKE_BINARY_DIR}/wine-prefix)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# lumo_gtest(<target> LABELS <label>... [DISCOVERY_MODE PRE_TEST])
# Linux builds list every test case as a test of its own. Under Wine each
# process costs a Wine start-up, so there the whole program is one test; it
# carries the labels its cases carry on Linux.
function(lumo_gtest target)
  cmake_parse_arguments(arg "" "DISCOVERY_MODE" "LABELS" ${ARGN})
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS "${arg_LABELS}")
  else()
    set(mode)
    if(arg_DISCOVERY_MODE)
      set(mode DISCOVERY_MODE ${arg_DISCOVERY_MODE})
    endif()
    gtest_discover_tests(${target} ${mode} PROPERTIES LABELS "${arg_LABELS}")
  endif()
endfunction()
