// The runtime's transform library: complex FFT of 2 to 32768 points on
// interleaved (re, im) 64-bit floats, its process-wide tables, the reorderings
// between transform order and natural order, and complex product loops.
#pragma once

#include <atomic>
#include <cstdint>

// Nonzero once every table is complete (set last, with release ordering).
extern std::atomic<int32_t> fftTablesReady;

// Builds the tables once per process; safe to call from any number of threads.
void fftEnsureTables();
// The build itself; reach it through fftEnsureTables.
void fftInitTables();

// Twiddle pairs (cos, sin) of size n (16 .. 32768), entry k - 1 for angle k * 2pi/n;
// null for other sizes.
const double* fftTwiddleTable(int32_t n);
// Number of pairs in the twiddle table of size n (0 for sizes without one).
int32_t fftTwiddleCount(int32_t n);

// Transform-order index of position a among n (n a power of two, a < n).
uint32_t fftPermIndex(uint32_t a, uint32_t n);
// Position at which the forward transform of n points leaves bin k.
int32_t fftPermEntry(int32_t k, int32_t n);
// The n entries of that map, n = 2 .. 32768.
const int32_t* fftPermTable(int32_t n);
// Zero-terminated smallest index of every cycle of the size-2^L map, L = 2 .. 15.
const uint32_t* fftCycleStarts(uint32_t L);

// Modes of fftRun.
constexpr uint32_t kFftForward = 0;
constexpr uint32_t kFftInverse = 1;
constexpr uint32_t kFftToNatural = 4;
constexpr uint32_t kFftToTransform = 5;

// Runs the transform or reordering that `mode` names on 2^L values in place.
void fftRun(uint32_t L, double* buffer, uint32_t mode);

// In-place transform of N points (2 .. 32768, powers of two; other N do
// nothing). Forward leaves transform order; inverse reads it and is unscaled.
void fftComplex(double* buffer, int32_t N, int32_t inverse);

// Product loops over n complex values, two per step; nothing for n < 2 or odd n.
void complexMulInPlace(double* a, const double* b, int32_t n);
void complexMul(double* c, const double* a, const double* b, int32_t n);
void complexMulAdd(double* c, const double* a, const double* b, int32_t n);
