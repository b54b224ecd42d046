#include "effect/script_clock.h"

#include <chrono>
#include <cstdint>
#include <ctime>

double calendarSeconds() { return static_cast<double>(std::time(nullptr)); }

double timeOfDaySeconds() {
  const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  return static_cast<double>(us / 1000000) + static_cast<double>(us % 1000000) * 0.000001;
}
