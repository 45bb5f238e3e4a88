// Keeps the shortest time of each benchmark's repetitions: the one that the rest of the machine disturbed
// least.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace da100 {

class BestTimes : public benchmark::BenchmarkReporter {
 public:
  // In the benchmark's unit; NaN for one that was filtered out.
  double operator[](const std::string& name) const { return times_.contains(name) ? times_.at(name) : NAN; }

  bool ReportContext(const Context& context) override {
    PrintBasicContext(&GetOutputStream(), context);
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      double& best = times_.try_emplace(run.run_name.function_name, INFINITY).first->second;
      best = std::min(best, run.GetAdjustedRealTime());
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace da100
