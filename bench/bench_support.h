// Helpers shared by the benchmarks: a known drawing state to start from,
// per-unit figures, and the pixels a drawing covers.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>

namespace plotshow::bench {

// Full-screen viewport with clipping, cleared screen, colour 15, solid
// fill in colour 15, solid thin lines, font 0 at size 1, left-top text.
void reset_drawing();

// Reports the time per unit (pixel, character, point, screen) of one
// iteration that handles units_per_iteration units, as the counter
// per_<unit>. The goal report reads these counters.
void report_per_unit(benchmark::State& state, const char* unit, double units_per_iteration);

// The screen's colour numbers, row by row.
std::span<std::uint8_t> screen_pixels();

// Number of pixels that are not colour 0.
long painted_pixels();

// True when the whole screen shows fill pattern 0..11 in color: every
// pixel whose pattern bit is set has the colour, every other is colour 0.
bool screen_shows_pattern(int pattern, int color);

// Runs draw(colour) once per iteration, the colour going round 1 to 15
// so that no call leaves the screen as the last one did; returns the
// colour of the last call.
template <typename Draw>
int draw_in_turning_colours(benchmark::State& state, Draw draw)
{
    int color = 1;
    int last = color;
    for (auto _ : state) {
        draw(color);
        benchmark::ClobberMemory();
        last = color;
        color = color % 15 + 1;
    }
    return last;
}

// Pixels a drawing paints: the drawing done once on a cleared screen.
template <typename Draw>
long pixels_painted_by(Draw draw)
{
    reset_drawing();
    draw();
    const long n = painted_pixels();
    reset_drawing();
    return n;
}

} // namespace plotshow::bench
