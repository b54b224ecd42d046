// The plain split-radix recursion, written directly from the pass formulas
// and twiddle sources, kept here as the reference that every transform of
// the library must match bit for bit.
#pragma once

#include <cstdint>

// In place on n complex values (interleaved), n a power of two from 1 up.
void oracleForward(double* buffer, int32_t n);
void oracleInverse(double* buffer, int32_t n);
