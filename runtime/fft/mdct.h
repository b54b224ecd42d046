// The MDCT of the script runtime: n values (a power of two) to n/2
// coefficients and back, with its sine window. Sizes up to 32 use the
// defining sums; larger ones a fast path over the tables of their plan.
#pragma once

#include <cstdint>

struct MdctPlan {
  int32_t size;
  int32_t log2Size;  // for n above 32
  double* rotation;  // n + n/4 doubles, for n above 32
  int32_t* reversal;  // n/4 entries, for n above 32
  double scale;      // 4/n, for n above 32
  double* window;    // n/2 doubles: sin((i + 0.5) * pi / n)
};

// The largest size that memMdct takes, and so the largest work area it needs.
constexpr int32_t kMdctMaxSize = 4096;

// A plan for n (a power of two from 2 up); null when n is not one or the
// record cannot be allocated. A table that cannot be allocated is left null
// with everything after it; such a plan falls back to the defining sums.
MdctPlan* mdctCreate(int32_t n);

// The shared plan of n = 2^L for L up to 12, built on first use, once across
// threads, and kept for the life of the process; null while it cannot be made.
const MdctPlan* mdctPlanFor(int32_t n);

// n values to n/2 coefficients. `work` holds n values and belongs to the call.
void mdctForward(const MdctPlan* plan, const double* input, double* output, double* work);
// n/2 coefficients to n values; `output` is the work area and must not overlap `input`.
void mdctBackward(const MdctPlan* plan, const double* input, double* output);
// output[i] = input[i] * w[i] over n values; the two may be the same area.
void mdctWindow(const MdctPlan* plan, const double* input, double* output);

// The defining sums: forward scaled by `scale`, inverse by `scale` too.
void mdctForwardSums(int32_t n, const double* input, double* output, double scale);
void mdctBackwardSums(int32_t n, const double* input, double* output, double scale);

// Steps of the fast path, on the plan's tables.
void mdctButterflies(int32_t log2Size, const double* rotation, double* data, int32_t count);
void mdctButterfly16(double* data);
void mdctBitReverse(const MdctPlan* plan, double* data);
