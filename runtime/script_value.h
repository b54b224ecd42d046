// The value rules every compiled script section follows: stores are sanitised,
// integers carry a small bias, equality has a tolerance, loops are bounded.
#pragma once

#include <cmath>
#include <cstdint>

constexpr double kScriptIntBias = 0.0001;
constexpr double kScriptEqualTolerance = 0.00001;
constexpr int32_t kScriptLoopLimit = 1000000;

// NaN and the infinities become 0; -0.0 and subnormals pass unchanged.
// A value is almost always finite, so this is a branch that is predicted,
// which costs the value's own path nothing; the empty asm keeps the compiler
// from turning it into a select through an integer register.
inline double finiteOrZero(double x) {
  if (__builtin_expect(!std::isfinite(x), 0)) {
    double zero = 0.0;
    __asm__ volatile("" : "+x"(zero));
    return zero;
  }
  return x;
}

// Truncation toward zero; NaN or anything outside int32 gives INT32_MIN, as
// the processor's own conversion does.
// A value truncates into the range exactly when it lies strictly between
// -2147483649 and 2147483648; the conversion itself truncates.
inline int32_t truncToInt32(double x) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(x);
}

// Biased truncation toward zero: the script's integer of a value.
inline int32_t scriptToInt(double x) {
  return truncToInt32(x < 0.0 ? x - kScriptIntBias : x + kScriptIntBias);
}

// Both bounds strict; a NaN on either side compares unequal.
inline bool scriptEquals(double a, double b) {
  const double d = a - b;
  return d > -kScriptEqualTolerance && d < kScriptEqualTolerance;
}

// Pass count of a counted loop: truncated without bias, clamped to the limit.
inline int32_t scriptLoopCount(double n) {
  if (!(n >= 1.0)) return 0;
  if (n >= static_cast<double>(kScriptLoopLimit)) return kScriptLoopLimit;
  return static_cast<int32_t>(n);
}
