/*
 * Each clock reads through a replaceable source held in an atomic pointer, and falls back to the
 * system's clock while that pointer is null.
 */
#include "effect/script_clock.h"

#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/os/calendar_clock.h"

namespace {
std::atomic<ScriptClock> gCalendar{nullptr};
std::atomic<ScriptClock> gTimeOfDay{nullptr};
}  // namespace

double calendarSeconds() {
  // Loaded once, so the null test and the call use the same pointer even if setScriptClocks runs
  // between them.
  const ScriptClock source = gCalendar.load(std::memory_order_relaxed);
  return source ? source() : static_cast<double>(osCalendarSeconds());
}

double timeOfDaySeconds() {
  const ScriptClock source = gTimeOfDay.load(std::memory_order_relaxed);
  if (source) return source();
  const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  // Counts from the clock's epoch, not from midnight: 12345678 us gives 12 + 0.345678.
  return static_cast<double>(us / 1000000) + static_cast<double>(us % 1000000) * 0.000001;
}

void setScriptClocks(ScriptClock calendar, ScriptClock timeOfDay) {
  gCalendar.store(calendar, std::memory_order_relaxed);
  gTimeOfDay.store(timeOfDay, std::memory_order_relaxed);
}
