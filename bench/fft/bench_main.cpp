// Runs the transform benchmarks and then prints, for each of our transforms,
// its time as a ratio of FFTW's for the same job measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions the median stands for the name; otherwise the one run.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatio(const char* ours, const char* theirs) const {
    const auto a = times_.find(ours), b = times_.find(theirs);
    if (a == times_.end() || b == times_.end()) return;
    std::printf("%-28s / %-34s = %.2f\n", ours, theirs, a->second / b->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nTime ratios, ours / FFTW (below 1: ours is faster):\n");
  reporter.printRatio("Fft8192ForwardInverse", "Fftw8192EstimateInPlace");
  reporter.printRatio("Fft8192ForwardInverse", "Fftw8192EstimateOutOfPlace");
  reporter.printRatio("Fft8192TrackerPattern", "Fftw8192EstimateInPlace");
  reporter.printRatio("Mdct512ForwardInverse", "Fftw512MdctEstimate");
  benchmark::Shutdown();
  return 0;
}
