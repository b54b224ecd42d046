// A left/right pair of script values worked on together in one SSE2
// register. Each lane goes through exactly the IEEE operation that the scalar
// line for its channel would (SSE2 is the arithmetic of every build, and
// nothing here fuses or reorders), so a stage that runs its two channels as a
// pair stores the same bits as one that runs them one after the other.
#pragma once

#include <emmintrin.h>

#include <cmath>

#include "effect/script_math.h"
#include "runtime/script_value.h"

// The compilers' vector extension gives +, -, * and / lane by lane.
typedef __m128d Pair;

inline Pair pairOf(double left, double right) { return _mm_set_pd(right, left); }
inline Pair both(double x) { return _mm_set1_pd(x); }
inline double leftOf(Pair p) { return _mm_cvtsd_f64(p); }
inline double rightOf(Pair p) { return _mm_cvtsd_f64(_mm_unpackhi_pd(p, p)); }

// Two adjacent cells, left first.
inline Pair loadPair(const double* cells) { return _mm_loadu_pd(cells); }
inline void storePair(double* cells, Pair p) { _mm_storeu_pd(cells, p); }
inline void storePair(double& left, double& right, Pair p) {
  left = leftOf(p);
  right = rightOf(p);
}

inline Pair absOf(Pair x) { return _mm_andnot_pd(both(-0.0), x); }

// Lane by lane: c ? a : b, with c a comparison mask.
inline Pair select(Pair c, Pair a, Pair b) { return _mm_or_pd(_mm_and_pd(c, a), _mm_andnot_pd(c, b)); }

// a > b ? a : b per lane (what the processor's maximum does, NaNs included).
inline Pair aboveOr(Pair a, Pair b) { return _mm_max_pd(a, b); }
// a < b ? a : b per lane.
inline Pair belowOr(Pair a, Pair b) { return _mm_min_pd(a, b); }

// finiteOrZero of each lane. Both lanes are almost always finite: a predicted
// branch then costs the values' own path nothing.
inline Pair finiteOrZero(Pair x) {
  const Pair finite = _mm_cmpeq_pd(x - x, _mm_setzero_pd());
  if (__builtin_expect(_mm_movemask_pd(finite) != 3, 0)) return _mm_and_pd(x, finite);
  return x;
}

// scriptMax and scriptMin of each lane: a NaN on one side gives the other.
// Where a holds no NaN, the processor's maximum of b and a is b > a ? b : a,
// which also gives a for a NaN b.
inline Pair scriptMax(Pair a, Pair b) {
  if (__builtin_expect(_mm_movemask_pd(_mm_cmpunord_pd(a, a)) != 0, 0))
    return pairOf(scriptMax(leftOf(a), leftOf(b)), scriptMax(rightOf(a), rightOf(b)));
  return _mm_max_pd(b, a);
}

inline Pair scriptMin(Pair a, Pair b) {
  if (__builtin_expect(_mm_movemask_pd(_mm_cmpunord_pd(a, a)) != 0, 0))
    return pairOf(scriptMin(leftOf(a), leftOf(b)), scriptMin(rightOf(a), rightOf(b)));
  return _mm_min_pd(b, a);
}

// The same with one value for both lanes of a, such as a constant.
inline Pair scriptMax(double a, Pair b) { return std::isnan(a) ? b : _mm_max_pd(b, both(a)); }
inline Pair scriptMin(double a, Pair b) { return std::isnan(a) ? b : _mm_min_pd(b, both(a)); }

// A peak envelope's next value for both channels: the larger of the
// magnitude and the envelope, decayed by one frame.
inline Pair holdAndDecay(Pair magnitude, Pair envelope, Pair decay) {
  return finiteOrZero(aboveOr(magnitude, envelope) * decay);
}
