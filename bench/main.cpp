// plotshow_bench: opens graphics on the null device at 640 x 480, sets up
// the chart windows and runs the benchmarks, then says what the figures
// mean against the speed goals.
#include <chart.h>
#include <graphics.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "goal_report.h"

int main(int argc, char** argv)
{
    // The dashboard waits for a key between its two drawings; with input
    // that has ended, the wait returns at once.
    if (std::freopen("/dev/null", "r", stdin) == nullptr) {
        std::fprintf(stderr, "plotshow_bench: cannot read standard input from /dev/null\n");
        return 1;
    }
    // Memory only, and no call trace: the figures are the drawing's own.
    setenv("GRAPHICS_DEVICE", "null", 1);
    unsetenv("GRAPHICS_TRACE");
    // cleardevice advances the headless clock; timing loops must not reach
    // its limit.
    setenv("GRAPHICS_TIME_LIMIT", "0", 1);
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) {
        std::fprintf(stderr, "plotshow_bench: graphics did not open\n");
        return 1;
    }
    chart_init();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    plotshow::bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_summary(std::cout);
    benchmark::Shutdown();
    return 0;
}
