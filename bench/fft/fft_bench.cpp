// The 8192-point complex transform, forward then inverse, ours and FFTW's
// estimate-mode plans. Each pass ends by scaling by 1/8192 (exact) so that
// the values stay in range; both sides pay for it alike.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <random>
#include <vector>

#include "runtime/fft/fft.h"

namespace {

// Times four round trips over 8192 complex points held as interleaved real and imaginary doubles.
// Each benchmark does its setup and seeded fill before the loop, then transforms, scales and
// reuses the same data, so one pass's output is the next one's input.
constexpr int kPoints = 8192;

void fillRandom(double* v, int count) {
  // The fixed seed gives each benchmark the same starting values.
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < count; ++i) v[i] = unit(rng);
}

void scaleBack(double* v) {
  // FFTW's round trip multiplies by 8192, or 2^13; unscaled, values near 1 would overflow a double
  // after about 79 passes.
  for (int i = 0; i < 2 * kPoints; ++i) v[i] *= 1.0 / kPoints;
}

void Fft8192ForwardInverse(benchmark::State& state) {
  // Called ahead of the loop, so its cost is not timed.
  fftEnsureTables();
  std::vector<double> buffer(2 * kPoints);
  fillRandom(buffer.data(), 2 * kPoints);
  for (auto _ : state) {
    fftComplex(buffer.data(), kPoints, 0);
    fftComplex(buffer.data(), kPoints, 1);
    scaleBack(buffer.data());
    benchmark::DoNotOptimize(buffer.data());
  }
}
// The ratio printer looks results up by this function name and silently skips a pair it cannot
// find.
BENCHMARK(Fft8192ForwardInverse);

// What the asymmetry tracker runs per frame, less its own work on the bins.
void Fft8192TrackerPattern(benchmark::State& state) {
  fftEnsureTables();
  std::vector<double> buffer(2 * kPoints);
  fillRandom(buffer.data(), 2 * kPoints);
  for (auto _ : state) {
    // The 13 does not follow kPoints (8192 = 2^13); change both together.
    fftRun(13, buffer.data(), kFftForward);
    fftRun(13, buffer.data(), kFftToNatural);
    fftRun(13, buffer.data(), kFftToTransform);
    fftRun(13, buffer.data(), kFftInverse);
    scaleBack(buffer.data());
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(Fft8192TrackerPattern);

void Fftw8192EstimateInPlace(benchmark::State& state) {
  auto* buffer = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * kPoints));
  fftw_plan forward = fftw_plan_dft_1d(kPoints, buffer, buffer, FFTW_FORWARD, FFTW_ESTIMATE);
  fftw_plan inverse = fftw_plan_dft_1d(kPoints, buffer, buffer, FFTW_BACKWARD, FFTW_ESTIMATE);
  // Filled after planning, an order that planning modes which overwrite the arrays, such as
  // FFTW_MEASURE, would require.
  fillRandom(&buffer[0][0], 2 * kPoints);
  for (auto _ : state) {
    fftw_execute(forward);
    fftw_execute(inverse);
    scaleBack(&buffer[0][0]);
    benchmark::DoNotOptimize(buffer);
  }
  fftw_destroy_plan(forward);
  fftw_destroy_plan(inverse);
  fftw_free(buffer);
}
BENCHMARK(Fftw8192EstimateInPlace);

void Fftw8192EstimateOutOfPlace(benchmark::State& state) {
  auto* a = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * kPoints));
  auto* b = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * kPoints));
  fftw_plan forward = fftw_plan_dft_1d(kPoints, a, b, FFTW_FORWARD, FFTW_ESTIMATE);
  // Runs from b back to a, so a holds the result to scale and feeds the next pass.
  fftw_plan inverse = fftw_plan_dft_1d(kPoints, b, a, FFTW_BACKWARD, FFTW_ESTIMATE);
  fillRandom(&a[0][0], 2 * kPoints);
  for (auto _ : state) {
    fftw_execute(forward);
    fftw_execute(inverse);
    scaleBack(&a[0][0]);
    benchmark::DoNotOptimize(a);
  }
  fftw_destroy_plan(forward);
  fftw_destroy_plan(inverse);
  fftw_free(a);
  fftw_free(b);
}
BENCHMARK(Fftw8192EstimateOutOfPlace);

}  // namespace
