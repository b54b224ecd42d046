// Window tests need a display. Without one they skip on a developer's
// machine; under CI (CI set in the environment) a missing display is a fault
// of the set-up, and a run that tested no window must not pass as green.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// The words a skip for want of a display ends with: a test program run as
// one test shows as skipped when its output has them.
constexpr const char* kNoDisplaySkip = "skipped: no display";

inline bool lumoUnderCi() {
  const char* ci = std::getenv("CI");
  return ci && *ci && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0;
}

// Ends the calling test or fixture set-up: a failure under CI, else a skip.
#define LUMO_NO_DISPLAY(why)                                                \
  do {                                                                      \
    if (lumoUnderCi())                                                      \
      GTEST_FAIL() << (why) << " (CI is set: a window test needs a display)"; \
    GTEST_SKIP() << (why) << " (" << kNoDisplaySkip << ")";                 \
  } while (0)
