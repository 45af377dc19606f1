// The limit: how fast the whole 640 x 480 screen can be written at all
// (one memset of the framebuffer), beside the graphics calls that write
// the whole screen: a solid bar, a bar in pattern 4 and cleardevice.
#include <graphics.h>

#include <cstring>

#include "bench_support.h"

namespace plotshow::bench {
namespace {

double screen_size() { return static_cast<double>(screen_pixels().size()); }

void limit_memset(benchmark::State& state)
{
    reset_drawing();
    const std::span<std::uint8_t> pixels = screen_pixels();
    draw_in_turning_colours(state, [pixels](int color) { std::memset(pixels.data(), color, pixels.size()); });
    report_per_unit(state, "pixel", screen_size());
}

// A whole-screen bar in the given fill pattern.
void whole_screen_bar(benchmark::State& state, int pattern)
{
    reset_drawing();
    const int last_color = draw_in_turning_colours(state, [pattern](int color) {
        setfillstyle(pattern, color);
        bar(0, 0, getmaxx(), getmaxy());
    });
    if (!screen_shows_pattern(pattern, last_color))
        state.SkipWithError("the bar did not cover the screen in its pattern");
    report_per_unit(state, "pixel", screen_size());
}

void limit_bar_solid(benchmark::State& state) { whole_screen_bar(state, SOLID_FILL); }
void limit_bar_pattern(benchmark::State& state) { whole_screen_bar(state, SLASH_FILL); }

void limit_cleardevice(benchmark::State& state)
{
    reset_drawing();
    for (auto _ : state) {
        cleardevice();
        benchmark::ClobberMemory();
    }
    report_per_unit(state, "pixel", screen_size());
}

} // namespace

BENCHMARK(limit_memset)->Name("limit/memset");
BENCHMARK(limit_bar_solid)->Name("limit/bar_solid");
BENCHMARK(limit_bar_pattern)->Name("limit/bar_pattern4");
BENCHMARK(limit_cleardevice)->Name("limit/cleardevice");

} // namespace plotshow::bench
