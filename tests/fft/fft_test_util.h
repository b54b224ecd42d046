// Shared helpers of the transform tests: seeded random signals, bitwise
// comparison, and the one-time table build that every runtime object does.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "runtime/fft/fft.h"

// Values in [-1, 1]; with `wide`, magnitudes spread from 1e-150 to 1e150.
inline std::vector<double> randomValues(size_t count, uint64_t seed, bool wide = false) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> unit(-1.0, 1.0), exponent(-150.0, 150.0);
  std::vector<double> v(count);
  for (double& x : v) x = wide ? unit(rng) * std::pow(10.0, exponent(rng)) : unit(rng);
  return v;
}

inline bool sameBits(const double* a, const double* b, size_t count) {
  return std::memcmp(a, b, count * sizeof(double)) == 0;
}

// Index of the first float whose bits differ, or -1.
inline long firstDifference(const std::vector<double>& a, const std::vector<double>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0) return static_cast<long>(i);
  return -1;
}

class FftTest : public ::testing::Test {
 protected:
  void SetUp() override { fftEnsureTables(); }
};
