# lumo_window_test(<name> <source>...)
# A GoogleTest program that opens the editor in a real top-level window made by
# the test host's window code, for every build: X11 on Linux, Win32 under Wine.
# It runs as one test under Xvfb where xvfb-run is installed, else on DISPLAY
# (skipped without one, failed under CI): a program whose cases skipped for
# want of a display shows as skipped, not passed (the words are those of
# display_or_fail.h; other skips would not hide the cases that ran).
#
# Under Wine the window tests share the prefix of the editor_window test, one
# at a time: a prefix takes more than a gigabyte, and its wineserver keeps the
# display it started with, so each test waits for the one before it to end
# and ends its own before its Xvfb goes.
function(lumo_window_test name)
  set(xvfb ${LUMO_XVFB})
  set(host_dir ${PROJECT_SOURCE_DIR}/tools/host)
  add_executable(${name}_tests ${ARGN} ${PROJECT_SOURCE_DIR}/tests/binding/fake_host.cpp)
  target_link_libraries(${name}_tests PRIVATE lumo_core GTest::gtest_main)
  if(WIN32)
    target_sources(${name}_tests PRIVATE ${host_dir}/editor_window_win32.cpp)
    target_link_libraries(${name}_tests PRIVATE user32 gdi32)
    add_test(NAME ${name} COMMAND ${xvfb} sh -c
      "wineserver -w; \"$@\"; status=$?; wineserver -w; exit $status" sh
      ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}_tests>)
    set_tests_properties(${name} PROPERTIES LABELS "editor;windows"
      RESOURCE_LOCK wine-prefix-editor
      ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix-editor")
  else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(WINDOW_TEST_X11 REQUIRED IMPORTED_TARGET x11)
    target_sources(${name}_tests PRIVATE ${host_dir}/editor_window_linux.cpp)
    target_link_libraries(${name}_tests PRIVATE PkgConfig::WINDOW_TEST_X11)
    add_test(NAME ${name} COMMAND ${xvfb} $<TARGET_FILE:${name}_tests>)
    set_tests_properties(${name} PROPERTIES LABELS editor)
  endif()
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: no display")
endfunction()
