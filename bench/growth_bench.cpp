// Growth: the data plots at 16, 256, 4,096 and 65,535 points across the
// whole-screen chart window, as time per point. The values are random over
// the whole y range, so a segment, a bar or a marker costs about the same
// whatever the count, and time per point should stay flat.
#include <chart.h>
#include <graphics.h>

#include <random>
#include <vector>

#include "bench_support.h"

namespace plotshow::bench {
namespace {

constexpr double y_range = 1000.0;

struct Series {
    std::vector<double> xs;
    std::vector<double> ys;
};

// n points at x = 0.5, 1.5, ... on an x range of 0 to n, window 0 made
// current with that range.
Series prepare_series(std::size_t n)
{
    reset_drawing();
    select_window(0);
    clear_window();
    clear_plot_area();
    set_axis_ranges(0.0, y_range, static_cast<double>(n), 0.0);
    std::mt19937 random(4);
    std::uniform_real_distribution<double> value(0.0, y_range);
    Series s{std::vector<double>(n), std::vector<double>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        s.xs[i] = static_cast<double>(i) + 0.5;
        s.ys[i] = value(random);
    }
    return s;
}

template <typename Plot>
void grown_plot(benchmark::State& state, Plot plot)
{
    const auto n = static_cast<std::uint16_t>(state.range(0));
    const Series s = prepare_series(n);
    draw_in_turning_colours(state, [&](int color) { plot(s, n, static_cast<std::int16_t>(color)); });
    report_per_unit(state, "point", n);
}

void growth_plot_line(benchmark::State& state)
{
    grown_plot(state, [](const Series& s, std::uint16_t n, std::int16_t color) {
        plot_line(s.xs.data(), s.ys.data(), n, color, 0xAAAA);
    });
}

void growth_plot_markers(benchmark::State& state)
{
    // Filled diamonds: a polygon fill and its outline per point.
    grown_plot(state, [](const Series& s, std::uint16_t n, std::int16_t color) {
        plot_markers(s.xs.data(), s.ys.data(), n, color, 6);
    });
}

void growth_plot_bars(benchmark::State& state)
{
    grown_plot(state, [](const Series& s, std::uint16_t n, std::int16_t color) {
        plot_bars(s.xs.data(), s.ys.data(), n, 0.25, color, color, SLASH_FILL);
    });
}

void growth_plot_smooth_line(benchmark::State& state)
{
    grown_plot(state, [](const Series& s, std::uint16_t n, std::int16_t color) {
        plot_smooth_line(s.xs.data(), s.ys.data(), n, color);
    });
}

} // namespace

BENCHMARK(growth_plot_line)->Name("growth/plot_line")->Arg(16)->Arg(256)->Arg(4096)->Arg(65535);
BENCHMARK(growth_plot_markers)->Name("growth/plot_markers")->Arg(16)->Arg(256)->Arg(4096)->Arg(65535);
BENCHMARK(growth_plot_bars)->Name("growth/plot_bars")->Arg(16)->Arg(256)->Arg(4096)->Arg(65535);
BENCHMARK(growth_plot_smooth_line)->Name("growth/plot_smooth_line")->Arg(16)->Arg(256)->Arg(4096)->Arg(65535);

} // namespace plotshow::bench
