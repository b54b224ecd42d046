// Every value a stage stores passes through finiteOrZero, and nearly every
// value is finite, where finiteOrZero gives it back unchanged. So a stage
// writes its arithmetic once, over a "keep" that stands where each
// finiteOrZero stands, and runs it first with every kept value watched: when
// all of them were finite, each finiteOrZero would have given its value back
// and the results are those of the sanitised arithmetic, to the bit. In the
// rare frame where one was not, the stage runs again with finiteOrZero at
// every keep, from the same inputs. So the arithmetic reads what it also
// writes from a copy taken before the first run, writes the same members
// whichever way its branches go, and draws nothing (no generator, no clock).
#pragma once

#include "effect/script_pair.h"

// Each value through finiteOrZero as it is made.
struct SanitiseEach {
  double operator()(double x) const { return finiteOrZero(x); }
  Pair operator()(Pair x) const { return finiteOrZero(x); }
};

// Values pass unchanged while their running sums show whether any was not
// finite: a sum that meets an infinity or a NaN stays infinite or NaN. A sum
// of finite values that grows past the largest double only sends the frame
// down the sanitised path, which is always right.
class WatchFinite {
 public:
  double operator()(double x) {
    single_ += x;
    return x;
  }
  Pair operator()(Pair x) {
    pair_ = pair_ + x;
    return x;
  }
  bool allFinite() const {
    const Pair sum = pair_ + pairOf(single_, 0.0);
    const Pair zero = sum - sum;  // 0 where finite, NaN where not
    return _mm_movemask_pd(_mm_cmpeq_pd(zero, _mm_setzero_pd())) == 3;
  }

 private:
  double single_ = 0.0;
  Pair pair_ = _mm_setzero_pd();
};

// Runs compute(keep) watched and, where a kept value was not finite, once
// more sanitised. The second run must find the inputs that the first one
// found, and overwrite everything that the first one wrote.
template <class Compute>
void sanitised(const Compute& compute) {
  WatchFinite watch;
  compute(watch);
  if (__builtin_expect(watch.allFinite(), 1)) return;
  SanitiseEach each;
  compute(each);
}
