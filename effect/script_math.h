// Helpers that keep the frame cheap without changing a single result.
#pragma once

#include <cmath>

// fmax and fmin as the script uses them (a NaN on one side gives the other),
// inline, so that the frame makes no library call for them and every build
// gives the same answers, signed zeros included.
// Past a NaN a, the comparison itself gives a for a NaN b, so one test
// serves, none at all for a constant a, and the rest is the processor's own
// maximum or minimum.
inline double scriptMax(double a, double b) {
  if (std::isnan(a)) return b;
  return b > a ? b : a;
}

inline double scriptMin(double a, double b) {
  if (std::isnan(a)) return b;
  return b < a ? b : a;
}

// |x| as the sign bit cleared in its register. The 32-bit Windows headers make
// fabs an x87 instruction, with a trip through memory for every value.
inline double scriptAbs(double x) { return __builtin_fabs(x); }

// The last argument of one call site and what it gave. The frame recomputes
// several values from arguments that rarely change; a repeated argument gives
// back the value computed for it, exactly what a fresh call would give.
// Zeroed with the rest of the state, a cache is empty.
struct ResultCache {
  double filled;
  double argument;
  double result;
};

inline bool cacheHit(const ResultCache& cache, double x) {
  return cache.filled != 0.0 && x == cache.argument;
}

inline void cacheStore(ResultCache& cache, double x, double result) {
  cache.filled = 1.0;
  cache.argument = x;
  cache.result = result;
}

inline double cachedExp(ResultCache& cache, double x) {
  if (!cacheHit(cache, x)) cacheStore(cache, x, std::exp(x));
  return cache.result;
}

inline double cachedPow2(ResultCache& cache, double x) {
  if (!cacheHit(cache, x)) cacheStore(cache, x, std::pow(2.0, x));
  return cache.result;
}
