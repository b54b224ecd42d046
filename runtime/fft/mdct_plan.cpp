// MDCT plans: one record per size with its window and, above 32 points, the
// rotation and reversal tables of the fast path. The plans that memMdct uses
// are shared by the whole process and never freed.
#include <cmath>
#include <cstdlib>

#include "runtime/fft/fft_constants.h"
#include "runtime/fft/mdct.h"
#include "runtime/fft/one_time_gate.h"

namespace {

constexpr int32_t kPlanSlots = 13;  // 2^0 .. 2^12 = kMdctMaxSize

// Null means not built yet. Each size has its own gate, so building one does not hold up callers
// of another.
std::atomic<const MdctPlan*> mdctPlans[kPlanSlots] = {};
COneTimeGate gPlanGates[kPlanSlots];

template <class T>
T* zeroed(int32_t count) {
  // Zeroed memory makes the pointers of a new plan null, which is how later code recognises a
  // table that was not built.
  return static_cast<T*>(std::calloc(static_cast<size_t>(count), sizeof(T)));
}

int32_t log2Of(int32_t n) {
  int32_t L = 0;
  while ((1 << L) < n) ++L;
  return L;
}

// a = j with its lowest `bits` bits in reversed order.
int32_t reverseBits(int32_t j, int32_t bits) {
  int32_t a = 0;
  for (int32_t b = 0; b < bits; ++b) a |= ((j >> b) & 1) << (bits - 1 - b);
  return a;
}

// Three regions share the table: the pre-rotation and butterfly factors from 0, the post-rotation
// factors from n/2 and the halved bit-reversal factors from n. With n = 64 they start at 0, 32 and
// 64, 80 doubles in all.
void fillRotation(double* t, int32_t n) {
  for (int32_t k = 0; k < n / 4; ++k) {
    t[2 * k] = std::cos(4.0 * kFftPi * k / n);
    t[2 * k + 1] = -std::sin(4.0 * kFftPi * k / n);
    t[n / 2 + 2 * k] = std::cos((2.0 * k + 1.0) * kFftPi / (2.0 * n));
    t[n / 2 + 2 * k + 1] = std::sin((2.0 * k + 1.0) * kFftPi / (2.0 * n));
  }
  for (int32_t k = 0; k < n / 8; ++k) {
    t[n + 2 * k] = 0.5 * std::cos((4.0 * k + 2.0) * kFftPi / n);
    t[n + 2 * k + 1] = -0.5 * std::sin((4.0 * k + 2.0) * kFftPi / n);
  }
}

void fillReversal(int32_t* r, int32_t n, int32_t log2n) {
  for (int32_t j = 0; j < n / 8; ++j) {
    // j has two bits fewer than are reversed, so a is a multiple of 4 and both entries are even
    // offsets of pairs. With n = 64, j = 1 gives a = 16 and the entries 14 and 16.
    const int32_t a = reverseBits(j, log2n - 1);
    r[2 * j] = n / 2 - 2 - a;
    r[2 * j + 1] = a;
  }
}

}  // namespace

MdctPlan* mdctCreate(int32_t n) {
  if (n < 2 || (n & (n - 1)) != 0) return nullptr;
  MdctPlan* plan = zeroed<MdctPlan>(1);
  if (plan == nullptr) return nullptr;
  plan->size = n;
  plan->window = zeroed<double>(n / 2);
  if (plan->window == nullptr) return plan;
  for (int32_t i = 0; i < n / 2; ++i) plan->window[i] = std::sin((i + 0.5) * kFftPi / n);
  // The butterfly network ends in runs of 32 values over n/2 values, so 64 is the smallest size
  // that fills one.
  if (n <= 32) return plan;
  plan->log2Size = log2Of(n);
  plan->reversal = zeroed<int32_t>(n / 4);
  if (plan->reversal == nullptr) return plan;
  fillReversal(plan->reversal, n, plan->log2Size);
  plan->rotation = zeroed<double>(n + n / 4);
  if (plan->rotation == nullptr) return plan;
  fillRotation(plan->rotation, n);
  plan->scale = 4.0 / n;
  return plan;
}

const MdctPlan* mdctPlanFor(int32_t n) {
  // The upper bound also keeps L within the slots, as 4096 gives 12.
  if (n < 1 || n > kMdctMaxSize || (n & (n - 1)) != 0) return nullptr;
  const int32_t L = log2Of(n);
  std::atomic<const MdctPlan*>& slot = mdctPlans[L];
  const MdctPlan* plan = slot.load(std::memory_order_acquire);
  if (plan != nullptr) return plan;
  gPlanGates[L].run([&] {
    const MdctPlan* made = mdctCreate(n);
    // The pointer is stored before the gate reports success, so callers that waited find it in the
    // load below. After a failure the slot stays null and a later call builds again.
    slot.store(made, std::memory_order_release);
    return made != nullptr;
  });
  return slot.load(std::memory_order_acquire);
}
