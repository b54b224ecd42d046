// The 512-point MDCT, forward then inverse, ours and FFTW's. FFTW has no
// MDCT of its own: its side is the usual fold of 512 values to 256, the
// DCT-IV (REDFT11, estimate mode) and the unfold, scaled to our results,
// which the benchmark checks before it times anything.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <random>
#include <vector>

#include "runtime/fft/mdct.h"

namespace {

constexpr int kSize = 512, kHalf = kSize / 2, kQuarter = kSize / 4;

std::vector<double> randomSignal() {
  std::mt19937_64 rng(2);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<double> v(kSize);
  for (double& x : v) x = unit(rng);
  return v;
}

struct FftwMdct {
  double* folded = fftw_alloc_real(kHalf);
  double* spectrum = fftw_alloc_real(kHalf);
  fftw_plan forward = fftw_plan_r2r_1d(kHalf, folded, spectrum, FFTW_REDFT11, FFTW_ESTIMATE);
  fftw_plan inverse = fftw_plan_r2r_1d(kHalf, spectrum, folded, FFTW_REDFT11, FFTW_ESTIMATE);

  ~FftwMdct() {
    fftw_destroy_plan(forward);
    fftw_destroy_plan(inverse);
    fftw_free(folded);
    fftw_free(spectrum);
  }

  // x = (a, b, c, d) folds to (-c reversed - d, a - b reversed); REDFT11 is twice the DCT-IV.
  void transform(const double* x, double* coefficients) {
    for (int j = 0; j < kQuarter; ++j) {
      folded[j] = -x[kHalf + kQuarter - 1 - j] - x[kHalf + kQuarter + j];
      folded[kQuarter + j] = x[j] - x[kHalf - 1 - j];
    }
    fftw_execute(forward);
    for (int k = 0; k < kHalf; ++k) coefficients[k] = spectrum[k] * (2.0 / kSize);
  }

  // The transpose: v = DCT-IV(X) unfolds to (v2, -v2 reversed, -v1 reversed, -v1).
  void inverseTransform(const double* coefficients, double* y) {
    for (int k = 0; k < kHalf; ++k) spectrum[k] = coefficients[k];
    fftw_execute(inverse);
    for (int j = 0; j < kQuarter; ++j) {
      y[j] = 0.5 * folded[kQuarter + j];
      y[kQuarter + j] = -0.5 * folded[kHalf - 1 - j];
      y[kHalf + j] = -0.5 * folded[kQuarter - 1 - j];
      y[kHalf + kQuarter + j] = -0.5 * folded[j];
    }
  }
};

bool close(const std::vector<double>& a, const std::vector<double>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > 1e-12) return false;
  return true;
}

void Mdct512ForwardInverse(benchmark::State& state) {
  const MdctPlan* plan = mdctPlanFor(kSize);
  std::vector<double> x = randomSignal(), coefficients(kHalf), work(kSize);
  for (auto _ : state) {
    mdctForward(plan, x.data(), coefficients.data(), work.data());
    mdctBackward(plan, coefficients.data(), x.data());
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(Mdct512ForwardInverse);

void Fftw512MdctEstimate(benchmark::State& state) {
  FftwMdct fftw;
  const MdctPlan* plan = mdctPlanFor(kSize);
  std::vector<double> x = randomSignal(), coefficients(kHalf), ours(kHalf), y(kSize), oursY(kSize), work(kSize);
  fftw.transform(x.data(), coefficients.data());
  mdctForward(plan, x.data(), ours.data(), work.data());
  fftw.inverseTransform(coefficients.data(), y.data());
  mdctBackward(plan, coefficients.data(), oursY.data());
  if (!close(coefficients, ours) || !close(y, oursY)) {
    state.SkipWithError("FFTW's MDCT does not match ours");
    return;
  }
  for (auto _ : state) {
    fftw.transform(x.data(), coefficients.data());
    fftw.inverseTransform(coefficients.data(), x.data());
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(Fftw512MdctEstimate);

}  // namespace
