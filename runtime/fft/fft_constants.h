// Fixed factors: pi as a 64-bit float and the 16-point table's pairs.
#pragma once

constexpr double kFftPi = 3.141592653589793;

constexpr double kFftCos8 = 0.9238795325112867;     // cos(pi/8)
constexpr double kFftSin8 = 0.3826834323650898;     // sin(pi/8)
constexpr double kFftSqrtHalf = 0.7071067811865476;  // cos(pi/4)
constexpr double kFftSin4 = 0.7071067811865475;     // sin(pi/4)
constexpr double kFftCos38 = 0.38268343236508984;   // cos(3pi/8)
