// The cosine of the test tone, taken once a frame. The Windows C runtime's
// cos comes down to the x87 cosine instruction behind a call that costs as
// much again under Wine; for arguments of moderate size the instruction
// issued here gives the same bits (checked against the runtime's cos over
// the tone's range and beyond). Larger, infinite and NaN arguments, and every
// other platform, take the C runtime's cos.
#pragma once

#include <cmath>

inline double osCos(double x) {
#if defined(_WIN32) && (defined(__i386__) || defined(__x86_64__))
  if (x > -8.0 && x < 8.0) {
    double result;
    __asm__("fcos" : "=t"(result) : "0"(x));
    return result;
  }
#endif
  return std::cos(x);
}
