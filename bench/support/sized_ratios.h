// A console report that also keeps, for benchmarks run at several sizes (N objects, P properties),
// the fastest time of each size and prints measured cases as ratios to their baselines.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zedra::bench {

class TSizedRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      // "BM_Case/100" whether the size came as an argument or as part of a given name.
      const std::string name = run.run_name.function_name + "/" + run.run_name.args;
      const auto slash = name.find('/');
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      auto [slot, added] = seconds_[name.substr(0, slash)].try_emplace(std::stoll(name.substr(slash + 1)), seconds);
      if (!added && seconds < slot->second) slot->second = seconds;
    }
  }

 protected:
  // One table: each size's measured time, its baseline's, their ratio and the measured time per unit.
  void PrintRatios(const char* title, const std::string& measured, const std::string& baseline,
                   const char* size) {
    std::printf("\n%s\n%8s %14s %14s %10s %16s\n", title, size, "measured (us)", "baseline (us)", "ratio",
                "per unit (ns)");
    const auto& base = seconds_[baseline];
    for (const auto& [n, seconds] : seconds_[measured]) {
      const auto b = base.find(n);
      if (b == base.end()) continue;
      std::printf("%8lld %14.1f %14.1f %10.2f %16.1f\n", n, seconds * 1e6, b->second * 1e6,
                  seconds / b->second, seconds * 1e9 / double(n));
    }
  }

 private:
  std::map<std::string, std::map<long long, double>> seconds_;
};

}  // namespace zedra::bench
