#pragma once

// A benchmark program's main that prints, after Google Benchmark's usual
// table, each figure beside its baseline with their ratio:
//
//   int main(int argc, char** argv) {
//       return bench::runWithRatios(argc, argv, {{"strict decoding", "BM_Ours", "BM_Floor"}});
//   }
//
// Times are real (or CPU) time per iteration; with --benchmark_repetitions
// the median is used; GB/s are 10^9 bytes per second. A pair whose runs were filtered out or failed is left
// out.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Ratio {
    std::string figure;    // what the line is about
    std::string measured;  // the benchmark's name (with its arguments, as printed)
    std::string baseline;  // the baseline's name
    double bytes = 0;      // bytes each run reads, to print speeds as well (0: none)
    // CPU time instead of real time: for work that runs on the calling thread alone, where a
    // busy machine's descheduling would otherwise count.
    bool cpuTime = false;
};

namespace detail {

// The console table as usual, and each run's time per iteration kept in milliseconds.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            std::string name = run.run_name.str();
            if (median || !medians_.count(name)) {
                const double unit = millisecondsPer(run.time_unit);
                (median ? medians_ : times_)[name] = {run.GetAdjustedRealTime() * unit,
                                                      run.GetAdjustedCPUTime() * unit};
            }
        }
    }
    // The median when there were repetitions, else the single run.
    bool time(const std::string& name, bool cpu, double& ms) const {
        for (const auto* table : {&medians_, &times_}) {
            if (auto it = table->find(name); it != table->end()) {
                ms = cpu ? it->second.second : it->second.first;
                return true;
            }
        }
        return false;
    }

  private:
    static double millisecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1e-6;
            case benchmark::kMicrosecond:
                return 1e-3;
            case benchmark::kMillisecond:
                return 1;
            case benchmark::kSecond:
                return 1e3;
        }
        return 1;
    }
    std::map<std::string, std::pair<double, double>> medians_, times_;  // real, CPU
};

}  // namespace detail

inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    detail::RecordingReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                             : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool header = false;
    for (const Ratio& ratio : ratios) {
        double measured = 0, baseline = 0;
        if (!reporter.time(ratio.measured, ratio.cpuTime, measured) ||
            !reporter.time(ratio.baseline, ratio.cpuTime, baseline))
            continue;
        if (!header) {
            std::printf("\n%-44s %12s %12s %8s\n", "figure (time per run)", "ours", "baseline", "ratio");
            header = true;
        }
        std::printf("%-44s %9.3f ms %9.3f ms %7.2fx   (%s time; baseline: %s)\n", ratio.figure.c_str(),
                    measured, baseline, measured / baseline, ratio.cpuTime ? "CPU" : "real",
                    ratio.baseline.c_str());
        if (ratio.bytes > 0) {
            std::printf("%-44s %7.3f GB/s %7.3f GB/s %7.2fx\n", "  as speed (bytes per second)",
                        ratio.bytes / measured / 1e6, ratio.bytes / baseline / 1e6, baseline / measured);
        }
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
