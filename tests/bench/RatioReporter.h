#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Shows the usual table and keeps each benchmark's real time per iteration,
// by function name, so that a benchmark can report itself as a ratio to a
// baseline measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Runs the benchmarks the command line selects, all by default, through this reporter;
    // false when the command line holds something else.
    bool RunAll(int argc, char** argv) {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
            return false;
        }
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            // A benchmark repeated with the "min" statistic is compared by its best repetition,
            // which is reported after the repetitions themselves.
            if (run.run_type == Run::RT_Iteration ||
                (run.run_type == Run::RT_Aggregate && run.aggregate_name == kBest)) {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }

    // Repeats a benchmark and keeps its fastest repetition: for memory-bound work on a shared
    // machine, the best of several runs is what the code itself costs.
    static void KeepBestOfFive(benchmark::internal::Benchmark* benchmark) {
        benchmark->Repetitions(5)
            ->ComputeStatistics(kBest,
                                [](const std::vector<double>& times) {
                                    return *std::min_element(times.begin(), times.end());
                                })
            ->ReportAggregatesOnly(true);
    }

    // Prints the ratio when both benchmarks ran; returns false when it reaches the limit.
    bool PrintRatio(const std::string& label, const std::string& measured,
                    const std::string& baseline, std::optional<double> limit = {}) const {
        const auto measuredTime = times_.find(measured);
        const auto baselineTime = times_.find(baseline);
        if (measuredTime == times_.end() || baselineTime == times_.end()) {
            return true;
        }
        const double ratio = measuredTime->second / baselineTime->second;
        std::printf("%s: %.2f", label.c_str(), ratio);
        if (limit) {
            std::printf(" (limit %.2f)", *limit);
        }
        std::printf("\n");
        return !limit || ratio < *limit;
    }

  private:
    static constexpr const char* kBest = "min";
    std::map<std::string, double> times_;
};
