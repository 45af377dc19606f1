// The console report of Google Benchmark, followed by what the figures
// mean: each per-pixel time as a multiple of the memset limit, and each
// speed goal with its ratio and whether it is met.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>

namespace plotshow::bench {

class GoalReporter : public benchmark::ConsoleReporter {
public:
    // Tabular, in colour when standard output is a terminal.
    GoalReporter();
    void ReportRuns(const std::vector<Run>& runs) override;

    // The ratios of the figures reported so far; goals whose benchmarks
    // did not run are left out.
    void print_summary(std::ostream& out) const;

private:
    struct Figure {
        std::string unit;     // pixel, char, point, screen
        double seconds = 0;   // per unit
        bool median = false;  // from the median of repetitions
    };
    const Figure* find(const std::string& name) const;
    std::map<std::string, Figure> figures_;
};

} // namespace plotshow::bench
