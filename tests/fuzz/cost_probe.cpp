// Measures, on the build it is part of, the work that the fuzz budget
// estimates (tests/fuzz/fuzz_budget.h), with the calls untraced and traced
// into memory, and prints each estimate beside the costlier of the two:
//
//   tests/fuzz/run-fuzzers --costs
//
// An estimate below four times its measured cost is marked "low": on a
// machine busy with other work the fuzzer's time limit could then be met.
// One below twice its cost fails the run: it is wrong even on a quiet
// machine. (The timings vary with the machine's load, so "low" alone is
// a reason to measure again, not yet a fault.)
#include <chart.h>
#include <graphics.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "fuzz_budget.h"
#include "tick_walk.h"
#include "trace.h"
#include "window.h"

namespace {

namespace work = plotshow::fuzz::work;

// Microseconds per item of one run of work over count items.
double per_item(const std::function<void()>& run, double count)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    if (plotshow::platform::trace_enabled())
        static_cast<void>(plotshow::platform::trace_capture_take());
    return took.count() / count;
}

struct Probe {
    const char* kind;
    double estimate; // microseconds per item
    std::function<double()> measure;
};

} // namespace

int main()
{
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    chart_init();
    select_window(0);

    constexpr int points = 20000;
    std::vector<double> xs(points);
    std::vector<double> ys(points);
    for (int i = 0; i < points; ++i) {
        xs[static_cast<std::size_t>(i)] = i % 100;
        ys[static_cast<std::size_t>(i)] = (i * 7) % 100;
    }
    std::vector<double> samples(4 * points);
    // Every edge of the zigzag crosses every row of the screen.
    std::vector<int> zigzag;
    for (int i = 0; i < 2000; ++i) {
        zigzag.push_back(i * 639 / 1999);
        zigzag.push_back(i % 2 != 0 ? 479 : 0);
    }
    // The widest glyphs: each font at the largest size.
    const char* const wide_text = "WMWMWMWMWMWMWMWM";
    const auto ticks = [](double count) {
        set_axis_ranges(0, count - 1, count - 1, 0);
        set_x_ticks(1, 2);
        set_y_ticks(1, 2);
    };
    const Probe probes[] = {
        {"tick", work::tick, [&] { ticks(65536); return per_item([] { draw_x_axis(); draw_y_axis(); }, 2 * 65536.0); }},
        {"line", work::line,
         [&] {
             // Corner to corner and back, with a broken pattern: the
             // longest lines a plot can draw, pixel by pixel.
             std::vector<double> corners_x(points);
             std::vector<double> corners_y(points);
             for (std::size_t i = 0; i < corners_x.size(); ++i) {
                 corners_x[i] = static_cast<double>(i % 2);
                 corners_y[i] = static_cast<double>(i % 2);
             }
             set_axis_ranges(0, 0, 1, 1);
             return per_item([&] { plot_line(corners_x.data(), corners_y.data(), points, 14, 0xA5A5); }, points);
         }},
        {"glyph", work::glyph,
         [&] {
             double worst = 0;
             for (int font = DEFAULT_FONT; font <= BOLD_FONT; ++font) {
                 settextstyle(font, HORIZ_DIR, 10);
                 worst = std::max(worst, per_item([&] { outtextxy(0, 100, wide_text); }, 16));
             }
             return worst;
         }},
        {"marker", work::marker,
         [&] {
             set_axis_ranges(0, 100, 100, 0);
             double worst = 0;
             for (std::uint16_t kind = 0; kind <= 8; ++kind)
                 worst = std::max(worst, per_item([&] { plot_markers(xs.data(), ys.data(), points, 14, kind); }, points));
             return worst;
         }},
        {"curve_point", work::curve_point,
         [&] { set_axis_ranges(0, 100, 100, 0); return per_item([&] { plot_smooth_line(xs.data(), ys.data(), points, 14); }, points); }},
        {"spline_point", work::spline_point,
         [&] { return per_item([&] { spline_fit(ys.data(), xs.data(), points, samples.data()); }, points); }},
        {"filled_item", work::filled_item,
         [&] {
             set_axis_ranges(0, 1, 1, 0);
             const std::vector<double> middle(200, 0.5);
             const std::vector<double> bottom(200, 0.0);
             return per_item([&] { plot_bars_3d(middle.data(), bottom.data(), 200, 0.5, 4, 1, 30, 1); }, 200);
         }},
        {"polygon_point", work::polygon_point, [&] { return per_item([&] { fillpoly(2000, zigzag.data()); }, 2000); }},
        {"flood_fill", work::flood_fill,
         [] {
             cleardevice();
             return per_item([] { setfillstyle(INTERLEAVE_FILL, 3); floodfill(5, 5, 15); }, 1);
         }},
        {"call", work::call, [] { return per_item([] { bar(0, 0, 639, 479); }, 1); }},
        {"walk value", 1.0 / work::walk_values_per_us,
         [] {
             set_axis_ranges(0, 0, 1048575, 0);
             set_x_ticks(1, 2);
             return per_item([] { static_cast<void>(plotshow::chart::x_tick_walk(plotshow::chart::current(), 1).size()); },
                             1048576);
         }},
    };

    std::printf("%-14s %12s %12s %12s %8s\n", "work", "untraced us", "traced us", "estimate us", "margin");
    bool wrong = false;
    for (const Probe& p : probes) {
        const double untraced = p.measure();
        plotshow::platform::trace_capture_begin();
        const double traced = p.measure();
        plotshow::platform::trace_capture_end();
        const double margin = p.estimate / std::max(untraced, traced);
        wrong = wrong || margin < 2.0;
        std::printf("%-14s %12.4f %12.4f %12.4f %7.1fx%s\n", p.kind, untraced, traced, p.estimate, margin,
                    margin < 4.0 ? "  low" : "");
    }
    closegraph();
    return wrong ? 1 : 0;
}
