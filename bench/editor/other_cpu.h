// The CPU time of another process (the wineserver's, when the bench runs under
// Wine), which counts with the bench's own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Seconds of CPU that another process has used, from its /proc stat line;
// 0 without a file.
inline double otherCpuSeconds(const char* statPath) {
  if (!statPath) return 0;
  FILE* file = std::fopen(statPath, "rb");
  if (!file) return 0;
  char line[1024] = {};
  const size_t got = std::fread(line, 1, sizeof(line) - 1, file);
  std::fclose(file);
  line[got] = 0;
  // The name in parentheses may hold spaces; utime and stime are the 12th and
  // 13th fields after it.
  const char* p = std::strrchr(line, ')');
  if (!p) return 0;
  unsigned long long fields[13] = {};
  int field = 0;
  for (++p; *p && field < 13;) {
    while (*p == ' ') ++p;
    if (!*p) break;
    fields[field++] = std::strtoull(p, const_cast<char**>(&p), 10);
    while (*p && *p != ' ') ++p;
  }
  if (field < 13) return 0;
  return static_cast<double>(fields[11] + fields[12]) / 100.0;  // USER_HZ
}
