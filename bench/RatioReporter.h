// The console reporter of the benchmark programs, remembering each run's time per iteration by
// its name and arguments ("BM_Load/10000"), the best of repeated runs, so that the program can
// print ratios at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace kvalitor::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate)
                continue;
            // Of repeated runs the best: what the machine's other work took from the others is
            // not the program's.
            const double time = r.GetAdjustedRealTime();
            const auto [at, fresh] =
                times.emplace(r.run_name.function_name + "/" + r.run_name.args, time);
            if (!fresh && time < at->second)
                at->second = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of run a over that of run b; 0 when either is missing.
    double Ratio(const std::string& a, const std::string& b) const {
        const auto x = times.find(a);
        const auto y = times.find(b);
        return x == times.end() || y == times.end() || y->second == 0 ? 0.0 : x->second / y->second;
    }

private:
    std::map<std::string, double> times;
};

} // namespace kvalitor::bench
