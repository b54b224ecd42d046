// Times repaints as the editor bench reports them: CPU per repaint, this
// process's and another's (the wineserver's under Wine) together, and wall
// time, after a few repaints that warm the caches.
#pragma once

#include <cstdint>
#include <cstdio>

#include "bench/cpu_time.h"
#include "bench/editor/other_cpu.h"

// Runs `repaint(serial)` `warm` times, then `count` times timed, and prints the
// row named `name`; `extra` follows the figures (empty, or ", ..." text).
template <class Repaint>
void timeRepaints(const char* name, int32_t warm, int32_t count, const char* alsoStat,
                  const Repaint& repaint, const char* (*extra)() = nullptr) {
  int32_t serial = 0;
  for (int32_t i = 0; i < warm; ++i) repaint(serial++);
  const double cpu0 = processCpuSeconds(), other0 = otherCpuSeconds(alsoStat);
  const double wall0 = wallSeconds();
  for (int32_t i = 0; i < count; ++i) repaint(serial++);
  const double cpu = processCpuSeconds() - cpu0;
  const double other = otherCpuSeconds(alsoStat) - other0;
  const double wall = wallSeconds() - wall0;
  const double perRepaint = 1000.0 / count;
  std::printf("%-8s %8.3f ms CPU per repaint (this process %.3f, other %.3f), wall %.3f ms%s\n",
              name, (cpu + other) * perRepaint, cpu * perRepaint, other * perRepaint,
              wall * perRepaint, extra ? extra() : "");
  std::fflush(stdout);
}
