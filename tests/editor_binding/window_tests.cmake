# lumo_window_test(<name> <source>...)
# A GoogleTest program that opens the editor in a real top-level window made by
# the test host's window code, for every build: X11 on Linux, Win32 under Wine.
# It runs as one test under Xvfb where xvfb-run is installed, else on DISPLAY
# (skipped without one, failed under CI): the program's skipped cases make the
# test show as skipped, not passed. Under Wine it has a prefix of its
# own: a wineserver that a test without a display started would leave its
# windows without one.
function(lumo_window_test name)
  find_program(XVFB_RUN xvfb-run)
  set(xvfb)
  if(XVFB_RUN)
    set(xvfb ${XVFB_RUN} -a -s "-screen 0 1024x768x24")
  endif()
  set(host_dir ${PROJECT_SOURCE_DIR}/tools/host)
  add_executable(${name}_tests ${ARGN} ${PROJECT_SOURCE_DIR}/tests/binding/fake_host.cpp)
  target_link_libraries(${name}_tests PRIVATE lumo_core GTest::gtest_main)
  if(WIN32)
    target_sources(${name}_tests PRIVATE ${host_dir}/editor_window_win32.cpp)
    target_link_libraries(${name}_tests PRIVATE user32 gdi32)
    add_test(NAME ${name} COMMAND ${xvfb} ${CMAKE_CROSSCOMPILING_EMULATOR}
      $<TARGET_FILE:${name}_tests>)
    set_tests_properties(${name} PROPERTIES LABELS "editor;windows"
      ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix-${name}")
  else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(WINDOW_TEST_X11 REQUIRED IMPORTED_TARGET x11)
    target_sources(${name}_tests PRIVATE ${host_dir}/editor_window_linux.cpp)
    target_link_libraries(${name}_tests PRIVATE PkgConfig::WINDOW_TEST_X11)
    add_test(NAME ${name} COMMAND ${xvfb} $<TARGET_FILE:${name}_tests>)
    set_tests_properties(${name} PROPERTIES LABELS editor)
  endif()
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()
