// The demonstration's sales dashboard (with its 3-D redraw) drawn over and
// over on the null device, timed: the same program natively and in the
// browser build, so the two can be compared in one run
// (bench/compare-web). Standard input is reopened on /dev/null, so the
// dashboard's key wait returns at once on both.
#include <chart.h>
#include <graphics.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "screens.h"

int main()
{
    if (std::freopen("/dev/null", "r", stdin) == nullptr) {
        std::fputs("dashboard_timing: cannot reopen standard input\n", stderr);
        return 1;
    }
    setenv("GRAPHICS_DEVICE", "null", 1);
    unsetenv("GRAPHICS_TRACE");
    setenv("GRAPHICS_TIME_LIMIT", "0", 1);
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) {
        std::fputs("dashboard_timing: graphics could not be started\n", stderr);
        return 1;
    }
    chart_init();
    constexpr int warm_up = 3;
    constexpr int rounds = 15;
    constexpr int screens_per_round = 40;
    for (int i = 0; i < warm_up; ++i)
        plotshow::demo::show_sales_dashboard();
    std::array<double, rounds> per_screen_ms{};
    for (double& round : per_screen_ms) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < screens_per_round; ++i)
            plotshow::demo::show_sales_dashboard();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        round = took.count() / screens_per_round;
    }
    std::sort(per_screen_ms.begin(), per_screen_ms.end());
    std::printf("dashboard: %.3f ms per screen (median of %d rounds of %d; best %.3f)\n", per_screen_ms[rounds / 2],
                rounds, screens_per_round, per_screen_ms[0]);
    return 0;
}
