// The MDCT entry points: the choice between the fast path and the defining
// sums, and the window. Both paths give frames that overlap-add back to the
// signal; only the split of the 4/n factor between the directions differs.
#include "runtime/fft/mdct.h"
#include "runtime/fft/mdct_fast.h"

namespace {

bool hasFastPath(const MdctPlan* plan) {
  return plan->size > 32 && plan->rotation != nullptr && plan->reversal != nullptr;
}

}  // namespace

void mdctForward(const MdctPlan* plan, const double* input, double* output, double* work) {
  if (plan == nullptr) return;
  if (hasFastPath(plan))
    mdctForwardFast(plan, input, output, work);
  else
    mdctForwardSums(plan->size, input, output, 1.0);
}

void mdctBackward(const MdctPlan* plan, const double* input, double* output) {
  if (plan == nullptr) return;
  if (hasFastPath(plan))
    mdctBackwardFast(plan, input, output);
  else
    mdctBackwardSums(plan->size, input, output, 4.0 / plan->size);
}

void mdctWindow(const MdctPlan* plan, const double* input, double* output) {
  if (plan == nullptr || plan->window == nullptr) return;
  const int32_t n = plan->size, half = n / 2;
  for (int32_t i = 0; i < half; ++i) output[i] = input[i] * plan->window[i];
  for (int32_t i = half; i < n; ++i) output[i] = input[i] * plan->window[n - 1 - i];
}
