#pragma once
// The budgets of a benchmark program and its exit code. Include it in one source of a
// benchmark program and end main() with `return bench::RunGated(argc, argv, {...});`.
//
// Google Benchmark first runs a benchmark a few times to find how many iterations fill its
// time, and only the last run is reported. A check inside the benchmark's body would also see
// those short probe runs (one iteration, all noise), so the budgets are checked here, on the
// reported runs. A run that reported an error fails the program as a budget does.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// One budget: a user counter of every reported run that has it, against its limit.
struct Budget {
  std::string counter;
  double limit = 0;
  // A floor (headless play speed) instead of a ceiling.
  bool atLeast = false;
  // Only runs whose name starts with this; empty for every run with the counter.
  std::string benchmark;
};

// Prints what the console reporter prints, then checks each reported run.
class GatedReporter : public benchmark::ConsoleReporter {
 public:
  GatedReporter(std::vector<Budget> budgets, bool colour)
      : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular), budgets_(std::move(budgets)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) Check(run);
  }

  const std::vector<std::string>& failures() const { return failures_; }

 private:
  void Check(const Run& run) {
    const std::string name = run.benchmark_name();
    if (run.error_occurred) {
      failures_.push_back(name + ": " + run.error_message);
      return;
    }
    // With repetitions, each repetition is reported and then its aggregates; the median speaks
    // for them.
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") return;
    if (run.run_type == Run::RT_Iteration && run.repetitions > 1) return;
    for (const Budget& b : budgets_) {
      if (!b.benchmark.empty() && name.rfind(b.benchmark, 0) != 0) continue;
      auto it = run.counters.find(b.counter);
      if (it == run.counters.end()) continue;
      const double value = it->second.value;
      const bool within = b.atLeast ? value >= b.limit : value <= b.limit;
      if (within) continue;
      char line[256];
      std::snprintf(line, sizeof line, "%s: %s is %.4g, the budget is %s %.4g", name.c_str(),
                    b.counter.c_str(), value, b.atLeast ? "at least" : "at most", b.limit);
      failures_.push_back(line);
    }
  }

  std::vector<Budget> budgets_;
  std::vector<std::string> failures_;
};

// Runs the benchmarks the command line picks and checks them: 0 when every reported run is
// within its budgets, 1 when one is over or reported an error, 2 for a bad command line.
inline int RunGated(int argc, char** argv, std::vector<Budget> budgets) {
  // Colour only for a terminal, unless asked otherwise, as the library's own reporter does.
  bool colour = isatty(STDOUT_FILENO) != 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--benchmark_color=false" || arg == "--benchmark_color=no") colour = false;
    if (arg == "--benchmark_color=true" || arg == "--benchmark_color=yes") colour = true;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  GatedReporter reporter(std::move(budgets), colour);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const std::string& f : reporter.failures())
    std::fprintf(stderr, "OVER BUDGET %s\n", f.c_str());
  return reporter.failures().empty() ? 0 : 1;
}

// A data folder of this program's own, fresh: two benchmark programs (or two runs of one)
// never share one, and no run starts from what the last one saved. Removed at exit.
inline std::string OwnFolder(const std::string& what) {
  struct Made {
    std::vector<std::filesystem::path> folders;
    ~Made() {
      std::error_code ec;
      for (const auto& f : folders) std::filesystem::remove_all(f, ec);
    }
  };
  static Made made;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("flintvale-" + std::string(program_invocation_short_name) + "-" + what + "-" +
                    std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  made.folders.push_back(dir);
  return dir.string();
}

}  // namespace bench
