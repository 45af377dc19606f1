/*
 * Puts the drawing library into a known state, turns iteration timings into time per unit, and
 * judges what was drawn from the framebuffer itself, one byte per pixel. The pixel checks go past
 * the viewport and drawing settings, so they see the whole screen whatever a benchmark has set.
 */
#include "bench_support.h"

#include <graphics.h>

#include <algorithm>
#include <string>

#include "fill_patterns.h"
#include "graphics_state.h"

namespace plotshow::bench {

void reset_drawing()
{
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    cleardevice();
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, WHITE);
    setlinestyle(SOLID_LINE, 0xFFFF, NORM_WIDTH);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

void report_per_unit(benchmark::State& state, const char* unit, double units_per_iteration)
{
    // The rate is units per second and kInvert makes it seconds per unit: 1000 units in 2 us read
    // as 2 ns.
    state.counters[std::string("per_") + unit] =
        benchmark::Counter(units_per_iteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::span<std::uint8_t> screen_pixels() { return platform::state().screen.pixels; }

long painted_pixels()
{
    const std::span<std::uint8_t> pixels = screen_pixels();
    return static_cast<long>(std::count_if(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p != 0; }));
}

bool screen_shows_pattern(int pattern, int color)
{
    const platform::GraphicsState& s = platform::state();
    const auto& rows = platform::fill_patterns[static_cast<std::size_t>(pattern)];
    for (int y = 0; y < s.screen.height; ++y) {
        const std::uint8_t* row = s.screen.row(y);
        for (int x = 0; x < s.screen.width; ++x) {
            // Bits repeat every 8 pixels, top bit leftmost: x = 10 tests 0x80 >> 2 = 0x20.
            const bool set = (rows[static_cast<std::size_t>(y & 7)] & (0x80u >> (x & 7))) != 0;
            if (row[x] != (set ? color : 0))
                return false;
        }
    }
    return true;
}

} // namespace plotshow::bench
