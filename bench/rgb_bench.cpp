// The same primitives on a 640 x 480 initwindow screen of RGB pixels, four
// bytes each: the limit (one memset of the RGB framebuffer), whole-screen
// bars solid and in pattern 4, random lines, text in fonts 0 and 2, and
// whole-screen flood fills. Each benchmark opens the RGB screen and goes
// back to VGA 640 x 480 after it, so the other groups are unchanged.
#include <graphics.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "fill_patterns.h"
#include "graphics_state.h"
#include "rgb_colours.h"

namespace plotshow::bench {
namespace {

// The window dialect's screen for the life of the object; then the
// classic screen the program opened with.
class RgbScreen {
public:
    // The classic screen is closed first: initwindow with a screen open
    // would open a second window beside it.
    RgbScreen()
    {
        closegraph();
        initwindow(640, 480);
        reset_drawing();
    }
    ~RgbScreen()
    {
        closegraph();
        int driver = VGA;
        int mode = VGAHI;
        initgraph(&driver, &mode, "");
    }
    RgbScreen(const RgbScreen&) = delete;
    RgbScreen& operator=(const RgbScreen&) = delete;
};

std::vector<std::uint32_t>& rgb_pixels() { return platform::state().rgb_screen.pixels; }

double screen_size() { return static_cast<double>(rgb_pixels().size()); }

// True when the whole screen shows fill pattern 0..11 in standard colour
// color on black (both painted as numbers).
bool rgb_screen_shows_pattern(int pattern, int color)
{
    const platform::RgbFramebuffer& screen = platform::state().rgb_screen;
    const auto& rows = platform::fill_patterns[static_cast<std::size_t>(pattern)];
    const std::uint32_t painted = platform::numbered_pixel(color);
    const std::uint32_t background = platform::numbered_pixel(BLACK);
    for (int y = 0; y < screen.height; ++y) {
        const std::uint32_t* row = screen.row(y);
        for (int x = 0; x < screen.width; ++x) {
            const bool set = (rows[static_cast<std::size_t>(y & 7)] & (0x80u >> (x & 7))) != 0;
            if (row[x] != (set ? painted : background))
                return false;
        }
    }
    return true;
}

void rgb_memset(benchmark::State& state)
{
    const RgbScreen screen;
    std::vector<std::uint32_t>& pixels = rgb_pixels();
    draw_in_turning_colours(state, [&pixels](int color) {
        std::memset(pixels.data(), color, pixels.size() * sizeof(std::uint32_t));
    });
    report_per_unit(state, "pixel", screen_size());
}

void whole_screen_bar(benchmark::State& state, int pattern)
{
    const RgbScreen screen;
    const int last_color = draw_in_turning_colours(state, [pattern](int color) {
        setfillstyle(pattern, color);
        bar(0, 0, getmaxx(), getmaxy());
    });
    if (!rgb_screen_shows_pattern(pattern, last_color))
        state.SkipWithError("the bar did not cover the screen in its pattern");
    report_per_unit(state, "pixel", screen_size());
}

void rgb_bar_solid(benchmark::State& state) { whole_screen_bar(state, SOLID_FILL); }
void rgb_bar_pattern(benchmark::State& state) { whole_screen_bar(state, SLASH_FILL); }

// 10,000 lines with both ends anywhere on the screen, per pixel walked.
void rgb_lines(benchmark::State& state)
{
    const RgbScreen screen;
    std::mt19937 random(1);
    std::uniform_int_distribution<int> column(0, 639);
    std::uniform_int_distribution<int> row(0, 479);
    std::vector<std::array<int, 4>> lines(10000);
    double pixels = 0;
    for (auto& l : lines) {
        l = {column(random), row(random), column(random), row(random)};
        pixels += std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1])) + 1;
    }
    draw_in_turning_colours(state, [&](int color) {
        setcolor(color);
        for (const auto& l : lines)
            line(l[0], l[1], l[2], l[3]);
    });
    report_per_unit(state, "pixel", pixels);
}

// Lines of text down the screen, per character drawn.
void text_lines(benchmark::State& state, int font, int size)
{
    const RgbScreen screen;
    settextstyle(font, HORIZ_DIR, size);
    std::string text;
    for (char c = ' '; text.size() < 200; c = c == '~' ? ' ' : static_cast<char>(c + 1))
        text += c;
    while (textwidth(text.c_str()) > getmaxx() + 1)
        text.pop_back();
    const int step = textheight(text.c_str()) + 2;
    const int rows = (getmaxy() + 1) / step;
    draw_in_turning_colours(state, [&](int color) {
        setcolor(color);
        for (int r = 0; r < rows; ++r)
            outtextxy(0, r * step, text.c_str());
    });
    report_per_unit(state, "char", static_cast<double>(text.size()) * rows);
}

void rgb_text_bitmap(benchmark::State& state) { text_lines(state, DEFAULT_FONT, 1); }
void rgb_text_small(benchmark::State& state) { text_lines(state, SMALL_FONT, 3); }

// The whole screen as one region, filled again at every iteration.
void whole_screen_flood(benchmark::State& state, int pattern)
{
    const RgbScreen screen;
    setfillstyle(pattern, RED);
    for (auto _ : state) {
        floodfill(320, 240, WHITE);
        benchmark::ClobberMemory();
    }
    if (!rgb_screen_shows_pattern(pattern, RED))
        state.SkipWithError("the fill did not cover the screen in its pattern");
    report_per_unit(state, "pixel", screen_size());
}

void rgb_floodfill_solid(benchmark::State& state) { whole_screen_flood(state, SOLID_FILL); }
void rgb_floodfill_pattern(benchmark::State& state) { whole_screen_flood(state, SLASH_FILL); }

} // namespace

BENCHMARK(rgb_memset)->Name("rgb/memset");
BENCHMARK(rgb_bar_solid)->Name("rgb/bar_solid");
BENCHMARK(rgb_bar_pattern)->Name("rgb/bar_pattern4");
BENCHMARK(rgb_lines)->Name("rgb/line");
BENCHMARK(rgb_text_bitmap)->Name("rgb/text_font0");
BENCHMARK(rgb_text_small)->Name("rgb/text_font2");
BENCHMARK(rgb_floodfill_solid)->Name("rgb/floodfill_solid");
BENCHMARK(rgb_floodfill_pattern)->Name("rgb/floodfill_pattern4");

} // namespace plotshow::bench
